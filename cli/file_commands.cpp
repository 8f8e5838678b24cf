// The commands on files alone: convert and diff.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/csv_export.h"
#include "cli/json.h"
#include "cli/json_channels.h"
#include "cli/take_csv.h"
#include "cli/report.h"
#include "cli/table_diff.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/host/escape.h"

namespace cli {

namespace {

// A table file or a CSV file into channel_list, as one side of a diff;
// skipped counts the rows of a CSV file that were left out.
bool read_side(const std::string& name, table_side& side, int& skipped)
{
    // Both kinds of file load into the same channel_list, so a side has to be taken from it before
    // the next file is read.
    if (is_csv_name(name)) {
        skipped = read_csv(name);
        // A negative count means the file could not be used at all; zero or more is the number of
        // rows left out.
        if (skipped < 0)
            return false;
        // CSV has no place for LCD Display and Protect, so zeros stand in for the two settings.
        side = current_table(name, channel_count, 0, 0);
        return true;
    }
    message_context(name);
    if (!reported(read_table_file(name.c_str(), filespec)))
        return false;
    // The settings are read from the globals lcd_display and write_protect, so this must follow
    // the reading of the table file.
    side = current_table(name, channel_count, lcd_display, write_protect);
    return true;
}

}  // namespace

int run_convert(const Args& args)
{
    use_text_report("channels", false);
    const std::string& in = args.operands[0];
    const std::string& out = args.operands[1];
    // The names are refused when both end in .csv and when neither does, so from here on one test
    // of the input name settles the direction.
    if (is_csv_name(in) == is_csv_name(out))
        return usage_error("convert",
                           "convert needs one CSV file, its name ending in .csv, and one channel table file");
    if (is_csv_name(in)) {
        // The input is taken in full before the output is created, so a CSV file that is refused
        // leaves an existing table file as it was.
        if (!take_csv(in, args.strict, out + " was not written"))
            return exit_failed;
        message_context(out);
        dos::File* fp = nullptr;
        // The order matters: fp is set by the creation, and the write is tried only when that
        // succeeded.
        if (!reported(create_table_file(out.c_str(), &fp)) || !reported(write_table_file(fp)))
            return exit_failed;
    } else {
        message_context(in);
        if (!reported(read_table_file(in.c_str(), filespec)))
            return exit_failed;
        if (const char* fault = export_csv_file(out.c_str())) {
            say(out + ": " + fault);
            return exit_failed;
        }
        // A table made from the CSV file gets the start values.
        if (lcd_display != 1 || write_protect != 1)
            say(in + ": its LCD Display and Protect settings have no place in CSV");
        // The count comes from the table still in memory, the same one just exported. These notes
        // do not change the exit status: the conversion still ends with exit_ok.
        if (const int lost = offsets_lost_in_csv())
            say(in + ": " + count_of(lost, "channel keeps", "channels keep") +
                " an offset without a shift, which CSV has no place for: read back, the offset is 0");
    }
    say("converted " + count_of(channels_in_use(), "channel", "channels") + " from " + in + " into " + out);
    return exit_ok;
}

int run_diff(const Args& args)
{
    use_text_report("channels", false);
    table_side first, second;
    int first_skipped = 0, second_skipped = 0;
    // The sides are read from left to right, and when the first fails the second is not read.
    if (!read_side(args.operands[0], first, first_skipped) || !read_side(args.operands[1], second, second_skipped))
        return exit_failed;
    // "The same" must not hide rows that never reached the comparison.
    std::string left_out;
    // Each side with skipped rows adds its own part: 1 and 3 skipped give "; 1 row of A was
    // skipped; 3 rows of B were skipped", where A and B are the file names. With none skipped the
    // text stays empty.
    for (const auto& [side, skipped] : {std::pair(&first, first_skipped), std::pair(&second, second_skipped)})
        if (skipped > 0)
            left_out += "; " + count_of(skipped, "row", "rows") + " of " + side->name +
                        (skipped == 1 ? " was" : " were") + " skipped";
    int differences = 0;
    if (args.json) {
        const std::vector<table_difference> found = differences_between(first, second);
        differences = int(found.size());
        Json j;
        json_begin_object(j);
        json_host_member(j, "a", first.name);
        json_host_member(j, "b", second.name);
        json_key(j, "settings_compared");
        // One CSV side is enough to make this false, since that side has no settings to compare.
        json_bool(j, !is_csv_name(first.name) && !is_csv_name(second.name));
        json_key(j, "skipped");
        json_begin_object(j);
        json_key(j, "a");
        json_number(j, first_skipped);
        json_key(j, "b");
        json_number(j, second_skipped);
        json_end_object(j);
        json_key(j, "same");
        json_bool(j, differences == 0);
        json_key(j, "differences");
        json_differences(j, found, "a", "b");
        json_end_object(j);
        json_print(j);
    } else {
        const std::vector<std::string> lines = table_differences(first, second);
        for (const std::string& line : lines)
            std::fprintf(io.out, "%s\n", pc::escaped(line).c_str());
        differences = int(lines.size());
    }
    // Differences end with exit_failed, just as an unreadable file does, so exit_ok means that
    // both sides were read and no difference was found. Skipped rows are only named in the
    // message; they do not change the status.
    if (differences) {
        say(count_of(differences, "difference", "differences") + " between " + first.name + " and " + second.name +
            left_out);
        return exit_failed;
    }
    say(first.name + " and " + second.name + " hold the same channels" + left_out);
    return exit_ok;
}

}  // namespace cli
