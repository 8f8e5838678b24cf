// Channels in words, one line per channel that two channel tables (a radio
// and a file, or two files) hold differently.
#pragma once
#include <string>

namespace cli {

// "145.0125 -00.6000 Tone 88.5" or "446.0000 00.0000 None" from a channel
// row, "blank" for a blank row, "absent" for none (null).
std::string channel_words(const char* row);

// "012: radio 145.0125 -00.6000 Tone 88.5, table 145.0250 00.0000 None".
std::string difference_line(int number, const char* first_name, const char* first_row, const char* second_name,
                            const char* second_row);

}  // namespace cli
