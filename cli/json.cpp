/*
 * Builds JSON as one indented string, which json_print writes out. Values, keys and brackets that
 * open go through begin_value, which decides on the comma and the line break from two pieces of
 * state in Json: members, a stack with the count of entries in each open array or object, and
 * after_key. Callers must close what they open, in reverse order, and give a value after each key.
 */
#include "cli/json.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/report.h"
#include "platform/host/escape.h"
#include "platform/term/cp437.h"

namespace cli {

namespace {

// Two spaces for each open array or object, so the caller must have pushed or popped its level
// already.
void new_line(Json& json)
{
    json.text += '\n';
    json.text.append(2 * json.members.size(), ' ');
}

// Where a value or key starts: after a comma and on its own line inside an
// array or object, straight after the colon of its key.
void begin_value(Json& json)
{
    if (json.after_key) {
        json.after_key = false;
        return;
    }
    // The outermost value has no level to count in, and back() on an empty stack would be
    // undefined.
    if (json.members.empty())
        return;
    if (json.members.back()++ > 0)
        json.text += ',';
    new_line(json);
}

void begin(Json& json, char bracket)
{
    // Comes before the push, so that the bracket counts as an entry of the level around it and not
    // of its own.
    begin_value(json);
    json.text += bracket;
    json.members.push_back(0);
}

void end(Json& json, char bracket)
{
    // The count is read before the pop and the line begun after it, which puts the closing bracket
    // at the outer indent. An empty object stays "{}" on one line.
    const int members = json.members.back();
    json.members.pop_back();
    if (members > 0)
        new_line(json);
    json.text += bracket;
}

// The text's control bytes are escaped, not shown as the PC's symbols: a
// tab stays a tab for the script that reads it.
void append_ascii(std::string& text, char ch)
{
    // Where char is signed, a byte from 80h up would be negative and pass for a control byte.
    const auto byte = std::uint8_t(ch);
    if (ch == '"' || ch == '\\') {
        text += '\\';
        text += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(byte));
        text += escape;
    } else {
        text += ch;
    }
}

void append_quoted(std::string& text, std::string_view cp437)
{
    text += '"';
    for (const char ch : cp437)
        if (std::uint8_t(ch) >= 0x80)
            text += pc::term::utf8(pc::term::cp437_glyph(std::uint8_t(ch)));
        else
            append_ascii(text, ch);
    text += '"';
}

// A byte that begins no UTF-8 character is U+FFFD, as a reader of UTF-8
// would show it.
void append_quoted_host(std::string& text, std::string_view host)
{
    text += '"';
    for (std::size_t i = 0; i < host.size();) {
        const auto byte = std::uint8_t(host[i]);
        if (byte < 0x80) {
            append_ascii(text, host[i]);
            ++i;
        } else if (const std::size_t length = pc::character_length(host.substr(i))) {
            // A length of 0 means that no character begins here; otherwise all its bytes are
            // copied as they are.
            text += host.substr(i, length);
            i += length;
        } else {
            text += "\\uFFFD";
            ++i;
        }
    }
    text += '"';
}

}  // namespace

void json_begin_object(Json& json)
{
    begin(json, '{');
}

void json_end_object(Json& json)
{
    end(json, '}');
}

void json_begin_array(Json& json)
{
    begin(json, '[');
}

void json_end_array(Json& json)
{
    end(json, ']');
}

void json_key(Json& json, std::string_view name)
{
    begin_value(json);
    append_quoted(json.text, name);
    json.text += ": ";
    // Set last, because begin_value above would clear it; the next value then follows the colon
    // without comma or line break.
    json.after_key = true;
}

void json_string(Json& json, std::string_view cp437)
{
    begin_value(json);
    append_quoted(json.text, cp437);
}

void json_number(Json& json, long long value)
{
    begin_value(json);
    json.text += std::to_string(value);
}

// The value counts units of the last decimal: 1460025 with 4 decimals gives 146.0025.
void json_decimal(Json& json, long long value, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    begin_value(json);
    // The sign is written by itself because the whole part may be 0: -5 with 1 decimal is "-0.5".
    if (value < 0)
        json.text += '-';
    // Negated as unsigned, since the lowest long long has no positive counterpart.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    json.text += std::to_string(magnitude / scale);
    if (decimals > 0) {
        const std::string fraction = std::to_string(magnitude % static_cast<unsigned long long>(scale));
        json.text += '.';
        // Puts back the zeros that to_string drops: 25 with 4 decimals becomes "0025".
        json.text.append(std::size_t(decimals) - fraction.size(), '0');
        json.text += fraction;
    }
}

void json_numbers(Json& json, const std::vector<long long>& values)
{
    // The array counts as one value of its surroundings; its numbers stay on one line because they
    // bypass begin_value.
    begin_value(json);
    json.text += '[';
    for (std::size_t i = 0; i < values.size(); ++i)
        json.text += (i > 0 ? ", " : "") + std::to_string(values[i]);
    json.text += ']';
}

void json_bool(Json& json, bool value)
{
    begin_value(json);
    json.text += value ? "true" : "false";
}

void json_null(Json& json)
{
    begin_value(json);
    json.text += "null";
}

void json_member(Json& json, std::string_view name, std::string_view cp437)
{
    json_key(json, name);
    json_string(json, cp437);
}

void json_host_member(Json& json, std::string_view name, std::string_view host)
{
    json_key(json, name);
    begin_value(json);
    append_quoted_host(json.text, host);
}

void json_print(const Json& json)
{
    std::fprintf(io.out, "%s\n", json.text.c_str());
}

}  // namespace cli
