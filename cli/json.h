// One JSON document written value by value, for the answers a script reads.
// Strings come in as the system's code page 437 text and leave as UTF-8.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Json {
    std::string text;
    // One entry per open object or array: how many members it holds so far.
    std::vector<int> members;
    bool after_key = false;  // the next value is the one a key names
};

void json_begin_object(Json& json);
void json_end_object(Json& json);
void json_begin_array(Json& json);
void json_end_array(Json& json);
// The name of an object's next member; its value follows.
void json_key(Json& json, std::string_view name);

void json_string(Json& json, std::string_view cp437);
void json_number(Json& json, long long value);
// value / 10^decimals with exactly that many digits after the point, so
// 1450125 with 4 decimals is 145.0125 as the table shows it.
void json_decimal(Json& json, long long value, int decimals);
// An array of numbers on one line: [165, 0, 1].
void json_numbers(Json& json, const std::vector<long long>& values);
void json_bool(Json& json, bool value);
void json_null(Json& json);

// A string member: json_key and json_string in one.
void json_member(Json& json, std::string_view name, std::string_view cp437);
// A host's text, a file name from the command line: UTF-8, any byte that
// is not part of a character as U+FFFD.
void json_host_member(Json& json, std::string_view name, std::string_view host);

// The document on chanprog-cli's standard output, its line ended.
void json_print(const Json& json);

}  // namespace cli
