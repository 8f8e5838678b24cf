// The channel table as CHIRP's CSV: its header line, then one row for each
// channel in use.
#pragma once
#include <string>

namespace cli {

// The whole text, lines ending in "\n".
std::string export_csv();

// How many channels in use keep an offset without a shift: CHIRP takes an
// empty Duplex as simplex, so the CSV text cannot carry those offsets.
int offsets_lost_in_csv();

// Writes it to the file name (a DOS name) with CR LF line ends; the old
// file is replaced only when the new one is complete. Null, or the message
// saying why nothing was written.
const char* export_csv_file(const char* name);

}  // namespace cli
