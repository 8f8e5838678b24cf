/*
 * Compares a table file with what the radio holds and tells the differences as lines or as one
 * JSON document on the standard output. The file is loaded and copied aside first, because the
 * read from the radio goes into the same global table; the radio's side is taken after it.
 * Agreement and differences are also told in a sentence on the standard error, and the exit code
 * follows them.
 */
#include "cli/commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/csv.h"
#include "cli/take_csv.h"
#include "cli/finish.h"
#include "cli/json.h"
#include "cli/json_channels.h"
#include "cli/report.h"
#include "cli/table_diff.h"
#include "radio/info_block.h"
#include "radio/radio_commands.h"

namespace cli {

int run_verify(const Args& args)
{
    RadioReport& report = use_text_report("channels", false);
    const std::string& name = args.operands[0];
    if (!take_table(name, args.strict, "the radio was not read"))
        return exit_failed;
    // A CSV file carries no settings to compare.
    const bool csv = is_csv_name(name);
    // Must come before read_all, which replaces the rows and options. The 0 given for a CSV file's
    // options makes the comparison pass over them.
    const table_side table = current_table("table", channel_count, csv ? 0 : lcd_display, csv ? 0 : write_protect);

    message_context("verify");
    read_all(report);
    if (!completed())
        return exit_failed;

    // Rows from max_channel on count as absent here, so a channel the file uses beyond the radio's
    // capacity is a difference, while a blank one is not.
    const table_side radio = current_table("radio", max_channel, lcd_display, write_protect);
    int differences = 0;
    if (args.json) {
        // The entries point into radio and table, so both must live until the document is written.
        const std::vector<table_difference> found = differences_between(radio, table);
        differences = int(found.size());
        Json j;
        json_begin_object(j);
        json_host_member(j, "table", name);
        json_key(j, "channels");
        json_number(j, max_channel);
        json_key(j, "settings_compared");
        json_bool(j, !csv);
        json_key(j, "agree");
        json_bool(j, differences == 0);
        json_key(j, "differences");
        json_differences(j, found, "radio", "table");
        json_end_object(j);
        json_print(j);
    } else {
        const std::vector<std::string> lines = table_differences(radio, table);
        for (const std::string& line : lines)
            std::fprintf(io.out, "%s\n", line.c_str());
        differences = int(lines.size());
    }
    // Differences end in exit_failed, the same code as a read that failed, so a script tells them
    // apart by the output.
    if (differences) {
        say(count_of(differences, "difference", "differences") + " between the radio and " + name);
        return exit_failed;
    }
    say("the radio holds " + name + ": " + std::to_string(int(max_channel)) + " channels" +
        (csv ? " agree; it carries no settings" : " and both settings agree"));
    return exit_ok;
}

}  // namespace cli
