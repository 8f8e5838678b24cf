// The batch's log: a CSV file that gets a row for every radio, appended the
// moment the radio is done, so that the dealer's record survives whatever
// ends the batch.
#pragma once
#include <string>

#include "cli/batch_radio.h"

namespace cli {

// The header row of a new or empty log.
constexpr const char* batch_log_header = "time,radio,port,capacity,result,seconds,backup";

// Opens the log named before the first radio, writing the header when the
// file is new or empty: false after saying why it cannot be written.
bool start_batch_log(const std::string& name);
// Appends the radio's row: false after saying why it could not.
bool log_batch_radio(const std::string& name, const BatchRadio& radio);

}  // namespace cli
