/*
 * Loads a CSV or table file into the global table for a command and says why when it can't be
 * used. take_table picks the way by the file's name; take_csv adds to read_csv the tests for
 * skipped rows and for an empty result.
 */
#include "cli/take_csv.h"

#include "channel/channel.h"
#include "cli/csv.h"
#include "cli/csv_import.h"
#include "cli/report.h"
#include "files/file.h"
#include "files/table_file.h"

namespace cli {

int read_csv(const std::string& name)
{
    const csv_import_result r = import_csv_file(name.c_str());
    // Skipped rows are said before the fault is looked at, so they show even when the file then
    // fails.
    for (const std::string& line : r.skipped)
        say(name + ": " + line);
    if (!r.fault.empty()) {
        say(name + ": " + r.fault);
        return -1;
    }
    return int(r.skipped.size());
}

bool take_csv(const std::string& name, bool strict, const std::string& not_done)
{
    const int skipped = read_csv(name);
    if (skipped < 0)
        return false;
    // Comes after the import, so a refusal here does not bring the former table back.
    if (skipped > 0 && strict) {
        say(count_of(skipped, "row", "rows") + " skipped and --strict given; " + not_done);
        return false;
    }
    // An empty table in place of the user's would only lose channels.
    if (channels_in_use() > 0)
        return true;
    say("no channel of " + name + " fits this radio; " + not_done);
    return false;
}

bool take_table(const std::string& name, bool strict, const std::string& not_done)
{
    if (is_csv_name(name))
        return take_csv(name, strict, not_done);
    // Only this way needs the context, as the CSV messages name the file themselves.
    message_context(name);
    return reported(read_table_file(name.c_str(), filespec));
}

int channels_in_use()
{
    int n = 0;
    for (const char* row : channel_list)
        n += !is_blank_channel(row);
    return n;
}

// Only 1 takes the singular: "1 row", but "0 rows" and "2 rows".
std::string count_of(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace cli
