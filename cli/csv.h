// Comma-separated text as CHIRP and spreadsheets write it: one record a line,
// fields split at commas, a field in double quotes may hold commas, doubled
// quotes and line ends. Lines end in CR LF or LF; a UTF-8 byte order mark
// before the first line is dropped, lines beginning with "#" are comments
// and a DOS end-of-file mark (1Ah) ends the input.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The longest record taken, its last line end not counted: a longer one is
// refused after reading no more than this much of it.
constexpr std::size_t csv_line_limit = 4096;

// Fills buffer with at most size bytes: how many, 0 at the end of the
// input, -1 when it cannot be read.
using csv_source = std::function<long(char* buffer, std::size_t size)>;

struct csv_reader {
    csv_source source;
    std::string pending{};  // bytes read and not yet taken
    bool drained = false;   // the source has reported its end
    int line_number = 0;    // where the record last taken begins, counted from 1
    int lines_read = 0;
};

enum class csv_status { record, end, fault };

// The fields of the next record. On a fault, message says what is wrong,
// beginning with "line N: ".
csv_status csv_next(csv_reader& reader, std::vector<std::string>& record, std::string& message);

// "line N: what", the form of every message about the input.
std::string csv_line_message(int line, std::string_view what);

// Whether a field, trimmed, is word, letter case aside.
bool csv_is(std::string_view field, std::string_view word);
// Whether a file name ends in ending (".csv"), letter case aside, after at
// least one character of its own.
bool name_ends_in(std::string_view name, std::string_view ending);
// The same for ".csv": how the commands tell a CSV file from a channel
// table file.
bool is_csv_name(std::string_view name);

// The position of the first field of a header record that is name, or -1.
int csv_column(const std::vector<std::string>& header, std::string_view name);

// field as a record holds it: in double quotes, its own quotes doubled,
// when it holds a comma, a quote or a line end; else as it is.
std::string csv_field(std::string_view field);

}  // namespace cli
