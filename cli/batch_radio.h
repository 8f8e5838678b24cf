// One radio of a batch: the table written into the radio on the port,
// restarted, read back and compared, by the write and verify commands'
// own code; what became of it, for its line, its log row and the JSON.
#pragma once
#include <string>

#include "cli/json.h"
#include "cli/table_diff.h"
#include "radio/block.h"

namespace cli {

enum class BatchResult { written, refused, failed };

struct BatchRadio {
    int number = 0;    // from 1, in the order the radios were connected
    std::string time;  // when it began, local: "2027-01-02 10:15:00"
    std::string port;  // as --port names it
    int capacity = 0;  // its channels; 0 when it did not tell them
    BatchResult result = BatchResult::failed;
    std::string reason;    // why it was refused or failed, as the messages say it
    int channels = 0;      // written
    long long tenths = 0;  // how long it took, in tenths of a second
    std::string backup;    // the backup kept of it, "" for none
};

struct BatchChoices {
    std::string port;
    WriteCycle cycle = WriteCycle::page;
    bool keep_backups = true;
};

// Puts table into channel_list and the options, then programs the radio
// that is on the port now as radio number.
BatchRadio program_radio(int number, const table_side& table, const BatchChoices& choices);

// "written and verified", "refused: REASON", "failed: REASON".
std::string result_text(const BatchRadio& radio);
// "radio 3: 200 channels written and verified in 9.8 s, backup PATH", or
// its refusal or failure.
std::string radio_line(const BatchRadio& radio);
// Its time in seconds with one decimal, "9.8".
std::string seconds_text(const BatchRadio& radio);
// The radio as a JSON object: the facts of its line and its log row.
void json_batch_radio(Json& json, const BatchRadio& radio);

}  // namespace cli
