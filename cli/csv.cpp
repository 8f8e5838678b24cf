/*
 * Reads CSV records from a source of bytes, and holds the helpers for comparing names and quoting
 * fields. Each csv_next call goes on where the last one stopped: fill tops up reader.pending, one
 * line is cut off its front, and split tries to make fields of the lines gathered so far, asking
 * for another line while a quote is open. The reader carries the unread bytes and the line counts
 * between calls, so one reader must serve one input from start to end.
 */
#include "cli/csv.h"

#include <algorithm>
#include <cstdio>

#include "cli/text.h"
#include "platform/dos/letter_case.h"

namespace cli {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr char dos_end_of_file = '\x1A';

// Room for the longest line with its byte order mark and CR.
constexpr std::size_t pending_limit = csv_line_limit + byte_order_mark.size() + 1;

// Reads on until pending holds a line end, the end of the input or more
// than a line may hold; false when the source cannot be read.
bool fill(csv_reader& reader)
{
    char chunk[4096];
    // The size test keeps an input without line ends from being read whole into memory. pending
    // may pass the limit by up to one chunk, which is enough for csv_next to see that the line is
    // too long.
    while (!reader.drained && reader.pending.find('\n') == std::string::npos &&
           reader.pending.size() <= pending_limit) {
        const long n = reader.source(chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0)
            reader.drained = true;
        else
            reader.pending.append(chunk, std::size_t(n));
    }
    return true;
}

// Reads the rest of the input after a DOS end-of-file mark at the start of
// rest: whether it holds nothing but more such marks and line ends, the
// padding DOS programs leave. The reader is at the end after it.
bool only_end_follows(csv_reader& reader, std::string_view rest)
{
    auto padding = [](std::string_view bytes) {
        return bytes.find_first_not_of(std::string_view("\x1A\r\n", 3)) == std::string_view::npos;
    };
    // The mark's own line and the bytes already read come first, and only then the source, so that
    // nothing in between goes unchecked.
    bool only = padding(rest) && padding(reader.pending);
    reader.pending.clear();
    char chunk[4096];
    while (only && !reader.drained) {
        const long n = reader.source(chunk, sizeof chunk);
        if (n <= 0)
            reader.drained = true;
        else
            only = padding(std::string_view(chunk, std::size_t(n)));
    }
    return only;
}

bool is_text(unsigned char c)
{
    // The cast to unsigned at the call matters here: bytes from 80h up pass as text whatever the
    // sign of char, while controls other than the tab and 7Fh do not.
    return c >= 0x20 ? c != 0x7F : c == '\t';
}

enum class split_result { record, open_quote, text_after_quote };

// The fields of the text of a record, its lines joined by line feeds.
split_result split(const std::string& line, std::vector<std::string>& record)
{
    // Each attempt starts over, so fields left by a try that ended in an open quote do not stay in
    // the record.
    record.clear();
    std::size_t i = 0;
    for (;;) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            for (++i;;) {
                const std::size_t quote = line.find('"', i);
                if (quote == std::string::npos)
                    return split_result::open_quote;
                field.append(line, i, quote - i);
                i = quote + 1;
                // A second quote right after the first stands for one quote within the field and
                // the search goes on; anything else ends the quoted part. "a""b" in quotes thus
                // gives a"b.
                if (i >= line.size() || line[i] != '"')
                    break;
                field += '"';
                ++i;
            }
            if (i < line.size() && line[i] != ',')
                return split_result::text_after_quote;
        } else {
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field.assign(line, i, comma - i);
            i = comma;
        }
        record.push_back(std::move(field));
        // Tested before the comma is skipped, so a comma at the end leads to one more round with
        // an empty field: "a,b," gives three fields, the last one empty.
        if (i == line.size())
            return split_result::record;
        ++i;  // the comma
    }
}

}  // namespace

csv_status csv_next(csv_reader& reader, std::vector<std::string>& record, std::string& message)
{
    auto fault = [&](const char* what) {
        message = csv_line_message(reader.line_number, what);
        return csv_status::fault;
    };
    std::string text;  // the lines of the record so far, joined by "\n"
    for (;;) {
        if (!fill(reader)) {
            // The line that failed is the one after those read, even when a record begun earlier
            // is still open.
            reader.line_number = reader.lines_read + 1;
            return fault("cannot be read");
        }
        std::size_t end = reader.pending.find('\n');
        if (end == std::string::npos) {
            if (reader.pending.empty()) {
                if (text.empty()) {
                    reader.line_number = reader.lines_read;
                    return csv_status::end;
                }
                return fault("quote not closed before the end of the file");
            }
            end = reader.pending.size();
        }
        // One byte over the limit is enough to prove the line too long: even after losing a 3-byte
        // mark and a CR it still has csv_line_limit + 1 characters and fails the length test
        // below.
        std::string line = reader.pending.substr(0, std::min(end, pending_limit + 1));
        reader.pending.erase(0, std::min(end + 1, reader.pending.size()));
        if (++reader.lines_read == 1 && line.starts_with(byte_order_mark))
            line.erase(0, byte_order_mark.size());
        // An open record has at least its quote in text, so empty text means a new record. Later
        // lines leave the number alone, and faults name the line where the record began.
        if (text.empty())
            reader.line_number = reader.lines_read;
        if (const std::size_t eof = line.find(dos_end_of_file); eof != std::string::npos) {
            if (!only_end_follows(reader, std::string_view(line).substr(eof)))
                return fault("not text (byte 1Ah)");
            line.erase(eof);
        }
        if (line.ends_with('\r'))
            line.pop_back();
        // Blank lines and comments are skipped only between records; inside an open quote they
        // belong to the field.
        if (text.empty() && (line.empty() || line.starts_with('#')))
            continue;
        if (!text.empty())
            text += '\n';
        text += line;
        // The limit holds for the whole record, line feeds included, so a quote that is never
        // closed cannot gather the rest of a large file.
        if (text.size() > csv_line_limit) {
            char what[48];
            std::snprintf(what, sizeof what, "longer than %zu characters", csv_line_limit);
            return fault(what);
        }
        for (const char c : line)
            if (!is_text(static_cast<unsigned char>(c))) {
                char what[32];
                std::snprintf(what, sizeof what, "not text (byte %02Xh)", static_cast<unsigned char>(c));
                return fault(what);
            }
        switch (split(text, record)) {
        case split_result::record: return csv_status::record;
        // This continues the outer loop, which appends the next line and splits the whole text
        // again.
        case split_result::open_quote: continue;
        case split_result::text_after_quote: return fault("text after a closing quote");
        }
    }
}

std::string csv_line_message(int line, std::string_view what)
{
    return "line " + std::to_string(line) + ": " + std::string(what);
}

bool csv_is(std::string_view field, std::string_view word)
{
    const std::string_view have = trimmed_view(field);
    // With both ends given, unequal lengths compare as different. Only the field is trimmed, so
    // word must come without blanks: " frequency " matches "Frequency".
    return std::equal(have.begin(), have.end(), word.begin(), word.end(),
                      [](char a, char b) { return dos::toupper(a) == dos::toupper(b); });
}

bool name_ends_in(std::string_view name, std::string_view ending)
{
    // A file named ".csv" in some folder has no name before the ending.
    const std::string_view last = name.substr(name.find_last_of("/\\") + 1);
    // Without a slash or backslash, npos + 1 wraps to 0 and the whole name is kept. The strict >
    // guards the subtraction and refuses a bare ending: "a/b.CSV" passes, "a/.csv" does not.
    return last.size() > ending.size() && csv_is(last.substr(last.size() - ending.size()), ending);
}

bool is_csv_name(std::string_view name)
{
    return name_ends_in(name, ".csv");
}

int csv_column(const std::vector<std::string>& header, std::string_view name)
{
    const auto found =
        std::find_if(header.begin(), header.end(), [&](const std::string& h) { return csv_is(h, name); });
    // The first of two columns with the same name wins; -1 must be tested before it is used as an
    // index.
    return found == header.end() ? -1 : int(found - header.begin());
}

std::string csv_field(std::string_view field)
{
    // Quotes go only around fields that split would otherwise misread. Inner quotes are doubled,
    // the form split turns back into one.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace cli
