// A CHIRP CSV file where a command takes a channel table: imported into
// channel_list, each skipped row said with its reason.
#pragma once
#include <string>

namespace cli {

// Imports the CSV file name into the table, saying which rows were skipped
// and why; the number skipped, or -1 after a fault of the file.
int read_csv(const std::string& name);

// The same for a command that goes on with the table: false, with the
// reason said, when the file is faulty, yields no channel, or has a row
// skipped and strict is given; not_done ends the reason ("OUT was not
// written").
bool take_csv(const std::string& name, bool strict, const std::string& not_done);

// Loads the table file or, by its name, the CSV file name into the table
// as write takes it; false after saying what is wrong.
bool take_table(const std::string& name, bool strict, const std::string& not_done);

// How many channels of channel_list are in use.
int channels_in_use();

// "N row(s)", "N channel(s)": a count with its noun.
std::string count_of(int n, const char* one, const char* many);

}  // namespace cli
