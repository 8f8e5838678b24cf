// CHIRP's CSV rows into the channel table: each row becomes the channel at
// its Location, checked as the channel editor checks what is typed into it.
#pragma once
#include <string>
#include <vector>

#include "cli/csv.h"

namespace cli {

struct csv_import_result {
    // What makes the input unusable as a whole, "line N: ..."; the table is
    // then blank. Empty when the rows were taken.
    std::string fault;
    // One line for each row that cannot be a channel of this radio:
    // "line N: Location L skipped: reason", the fields as the file holds
    // them (a message escapes them for the terminal).
    std::vector<std::string> skipped;
};

// Blanks the table and stores every row that can be a channel.
csv_import_result import_csv(csv_reader& reader);

// The same from the file name, a DOS name.
csv_import_result import_csv_file(const char* name);

}  // namespace cli
