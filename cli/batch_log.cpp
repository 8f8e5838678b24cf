/*
 * Each call opens the log, appends and closes it again, so no file stays open between radios.
 * start_batch_log appends an empty text, which shows that the file opens for writing and adds the
 * header where needed; the rows then come from log_batch_radio.
 */
#include "cli/batch_log.h"

#include <iterator>

#include "cli/csv.h"
#include "cli/report.h"
#include "platform/dos/file.h"

namespace cli {

namespace {

// Adds text to the end of the log: false after saying why not.
bool append(const std::string& name, const std::string& text, bool header_when_empty)
{
    message_context(name);
    dos::File* log = dos::fopen(name.c_str(), "at");
    if (!log) {
        fail("Cannot Open File For Output");
        return false;
    }
    bool written = true;
    if (header_when_empty && dos::filelength(log) == 0)
        written = dos::fputs((std::string(batch_log_header) + "\n").c_str(), log) >= 0;
    written = dos::fputs(text.c_str(), log) >= 0 && written;
    // fclose comes first in the test, so the log is closed after a failed write too; its own
    // result counts because buffered text may fail only then.
    if (dos::fclose(log) != 0 || !written) {
        fail("Error Writing File; Not Saved");
        return false;
    }
    return true;
}

}  // namespace

bool start_batch_log(const std::string& name)
{
    return append(name, "", true);
}

bool log_batch_radio(const std::string& name, const BatchRadio& radio)
{
    // In the order of batch_log_header; a capacity of 0 gives an empty field.
    const std::string fields[] = {radio.time,         std::to_string(radio.number),
                                  radio.port,         radio.capacity ? std::to_string(radio.capacity) : "",
                                  result_text(radio), seconds_text(radio),
                                  radio.backup};
    std::string row;
    for (std::size_t i = 0; i < std::size(fields); ++i)
        row += (i ? "," : "") + csv_field(fields[i]);
    return append(name, row + "\n", false);
}

}  // namespace cli
