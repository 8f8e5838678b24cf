/*
 * Runs the read and write commands, moving a channel table between the radio and a file by way of
 * the global table. A read fills the table from the radio and then creates the file; a write loads
 * the file first and touches the radio only when that succeeded. Both ready the text report first,
 * since that clears the outcome and context their messages use.
 */
#include "cli/commands.h"

#include "channel/channel.h"
#include "cli/csv.h"
#include "cli/take_csv.h"
#include "cli/finish.h"
#include "cli/report.h"
#include "files/file.h"
#include "files/table_file.h"
#include "radio/block.h"
#include "radio/info_block.h"
#include "radio/radio_commands.h"

namespace cli {

int run_read(const Args& args)
{
    RadioReport& report = use_text_report("channels", false);
    message_context("read");
    read_all(report);
    // The file is not created yet, so a stopped or failed read leaves an earlier file of that name
    // as it was.
    if (!completed()) {
        if (outcome.stopped)
            say("stopped after " + std::to_string(outcome.done) + " of " + std::to_string(outcome.count) + " " +
                outcome.units + "; " + args.output + " was not written");
        return exit_failed;
    }
    message_context(args.output);
    dos::File* fp = nullptr;
    // The order of the || matters: fp is handed to write_table_file only after the file was
    // created.
    if (!reported(create_table_file(args.output.c_str(), &fp)) || !reported(write_table_file(fp)))
        return exit_failed;
    say("read " + std::to_string(outcome.done) + " channels into " + args.output);
    return exit_ok;
}

int run_write(const Args& args)
{
    const std::string& table = args.operands[0];
    RadioReport& report = use_text_report("channels", !args.no_backup, table);
    if (!take_table(table, args.strict, "the radio was not written"))
        return exit_failed;
    const int in_use = channels_in_use();
    // take_table may have left the file's name as the context.
    message_context("write");
    write_all(report, args.fast ? WriteCycle::page : WriteCycle::byte);
    // The text is put together after write_all has returned, so outcome.done is the final count.
    return finish_write(
        "wrote " + std::to_string(outcome.done) + " channels (" + std::to_string(in_use) + " in use) and " +
        (is_csv_name(table) ? "the start settings, as " + table + " carries none" : "the two settings of " + table) +
        "; the radio restarted with them");
}

}  // namespace cli
