// The commands on files alone: convert and diff.
#include <cstdio>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/csv_export.h"
#include "cli/csv_import.h"
#include "cli/report.h"
#include "cli/table_diff.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/host/escape.h"

namespace cli {

namespace {

int channels_in_use()
{
    int n = 0;
    for (const char* row : channel_list)
        n += !is_blank_channel(row);
    return n;
}

// Imports the CSV file name into the table, saying which rows were skipped
// and why; the number skipped, or -1 after a fault of the file.
int read_csv(const std::string& name)
{
    const csv_import_result r = import_csv_file(name.c_str());
    for (const std::string& line : r.skipped)
        say(name + ": " + line);
    if (!r.fault.empty()) {
        say(name + ": " + r.fault);
        return -1;
    }
    return int(r.skipped.size());
}

// A table file or a CSV file into channel_list, as one side of a diff.
bool read_side(const std::string& name, table_side& side)
{
    if (is_csv_name(name)) {
        if (read_csv(name) < 0)
            return false;
        side = current_table(name, channel_count, 0, 0);
        return true;
    }
    message_context(name);
    if (!reported(read_table_file(name.c_str(), filespec)))
        return false;
    side = current_table(name, channel_count, lcd_display, write_protect);
    return true;
}

std::string count_of(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int run_convert(const Args& args)
{
    use_text_report("channels", false);
    const std::string& in = args.operands[0];
    const std::string& out = args.operands[1];
    if (is_csv_name(in) == is_csv_name(out))
        return usage_error("convert",
                           "convert needs one CSV file, its name ending in .csv, and one channel table file");
    if (is_csv_name(in)) {
        const int skipped = read_csv(in);
        if (skipped < 0)
            return exit_failed;
        if (skipped > 0 && args.strict) {
            say(count_of(skipped, "row", "rows") + " skipped and --strict given; " + out + " was not written");
            return exit_failed;
        }
        // An empty table in place of the user's would only lose channels.
        if (channels_in_use() == 0) {
            say("no channel of " + in + " fits this radio; " + out + " was not written");
            return exit_failed;
        }
        message_context(out);
        dos::File* fp = nullptr;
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
    }
    say("converted " + count_of(channels_in_use(), "channel", "channels") + " from " + in + " into " + out);
    return exit_ok;
}

int run_diff(const Args& args)
{
    use_text_report("channels", false);
    table_side first, second;
    if (!read_side(args.operands[0], first) || !read_side(args.operands[1], second))
        return exit_failed;
    const std::vector<std::string> lines = table_differences(first, second);
    for (const std::string& line : lines)
        std::fprintf(io.out, "%s\n", pc::escaped(line).c_str());
    if (!lines.empty()) {
        say(count_of(int(lines.size()), "difference", "differences") + " between " + first.name + " and " +
            second.name);
        return exit_failed;
    }
    say(first.name + " and " + second.name + " hold the same channels");
    return exit_ok;
}

}  // namespace cli
