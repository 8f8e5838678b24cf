#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "channel/option_settings.h"
#include "files/current_file.h"
#include "files/file.h"
#include "files/table_file.h"

std::int16_t new_lcd_display;
std::int16_t new_write_protect;

namespace {

// The reader's line buffer: a longer line comes as several.
constexpr int line_size = 80;

constexpr const char* read_error = "Error Reading File";

enum class Read { line, end, error };

// The next line without its line end; the buffer is zero after the text, so
// that columns beyond the end read as absent.
Read read_line(dos::File* fp, char* line)
{
    if (!dos::fgets(line, line_size, fp))
        return dos::ferror(fp) ? Read::error : Read::end;
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n')
        --n;
    std::memset(line + n, 0, line_size - n);
    return Read::line;
}

// 1 or 2 for prefix followed by first or second, else 0.
std::int16_t header_option(const char* line, const char* prefix, const char* first, const char* second)
{
    const std::size_t n = std::strlen(prefix);
    if (std::strncmp(line, prefix, n) != 0)
        return 0;
    if (std::strncmp(line + n, first, std::strlen(first)) == 0)
        return 1;
    return std::strncmp(line + n, second, std::strlen(second)) == 0 ? 2 : 0;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of count digits, or -1 when one is not a digit.
int digits(const char* p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (!is_digit(p[i]))
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// Checks one channel line and stores its channel; the message of the first
// rule it breaks, or null. last: the number of the last channel accepted.
const char* check_channel_line(const char* line, int* last)
{
    if (digits(line + 2, 3) < 0)
        return "Bad Channel Number; Line %d";
    int number = 0;
    for (const char* p = line + 2; is_digit(*p) && number < channel_count; ++p)
        number = number * 10 + (*p - '0');
    if (number <= *last)
        return "Channels Found Out Of Sequence; Line %d";
    if (number >= channel_count)
        return "Channel Number Found Greater Than 199; Line %d";

    char blank[channel_row_length + 1];
    format_blank_channel(blank, number);
    if (std::strcmp(line + 5, blank + 5) == 0) {
        *last = number;
        return nullptr;
    }

    char frequency[9] = "";
    char offset[9] = "";
    std::int16_t frequency_select = 0, offset_select = 0, ctcss_select = 0, tone_select = 0;
    split_channel(line, frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select);

    const int mhz = digits(line + 10, 3);
    if (mhz < 0 || line[13] != '.' || digits(line + 14, 2) < 0 || frequency_select == 0)
        return "Bad Frequency; Line %d";
    const int khz = digits(line + 14, 4);
    if (!is_valid_frequency(std::uint16_t(mhz), std::uint16_t(khz)))
        return "Illegal Frequency; Line %d";

    // A space sign with a nonzero offset is how the editor and the radio
    // write an unshifted offset, so it is taken as it stands. More than 15
    // whole MHz would not fit the radio's channel block.
    const char sign = line[22];
    const int offset_mhz = digits(line + 23, 2);
    if ((sign != ' ' && sign != '+' && sign != '-') || offset_mhz < 0 || offset_mhz > 15 || line[25] != '.' ||
        digits(line + 26, 2) < 0 || offset_select == 0)
        return "Bad Offset; Line %d";
    const int offset_khz = digits(line + 26, 4);
    if (!validate_both(std::uint16_t(mhz), std::uint16_t(khz), sign, std::uint16_t(offset_mhz),
                       std::uint16_t(offset_khz)))
        return "Illegal Frequency/Offset Combination; Line %d";

    if (ctcss_select == 0)
        return "Bad CTCSS; Line %d";
    if (tone_select == 0)
        return "Bad Tone; Line %d";

    char* row = new_channel_row("FILE", __LINE__);
    merge_channel(row, number, frequency, frequency_select, offset, offset_select, ctcss_select, tone_select);
    std::free(channel_list[number]);
    channel_list[number] = row;
    *last = number;
    return nullptr;
}

// Stores the channel lines after the header; the first fault stops it.
file_outcome read_channels(dos::File* fp)
{
    int last = -1;
    int line_number = 4;
    char line[line_size];
    for (;;) {
        switch (read_line(fp, line)) {
        case Read::end: return {};
        case Read::error: return {read_error};
        case Read::line: break;
        }
        ++line_number;
        if (const char* fault = check_channel_line(line, &last))
            return {fault, line_number};
    }
}

// Cut to size; the two may be one buffer.
void copy_text(char* to, std::size_t size, const char* from)
{
    const std::size_t n = std::min(std::strlen(from), size - 1);
    std::memmove(to, from, n);
    to[n] = '\0';
}

}  // namespace

bool not_an_arv_file = false;

file_outcome parse_header(dos::File* fp)
{
    char lines[4][line_size];
    Read result = Read::line;
    not_an_arv_file = false;
    for (int i = 0; i < 4 && result == Read::line; ++i)
        result = read_line(fp, lines[i]);
    if (result == Read::line) {
        new_lcd_display = header_option(lines[0], "LCD Display: ", "Channel", "Frequency");
        new_write_protect = header_option(lines[1], "Protect: ", "Yes", "No");
        if (new_lcd_display && new_write_protect && std::strncmp(lines[3], table_title, channel_row_length) == 0)
            return {};
    }
    dos::fclose(fp);
    not_an_arv_file = result != Read::error;
    return {not_an_arv_file ? "File Is Not An ARV Type File" : read_error};
}

file_outcome read_table_file(const char* name, const char* pattern)
{
    not_an_arv_file = false;
    new_channel_list();
    // A name too long to keep as the title cannot be the current file.
    const bool fits = std::strlen(name) < sizeof filename;
    const std::string file = fits ? table_file_named(name) : "";
    dos::File* fp = fits ? dos::fopen(file.c_str(), "rt") : nullptr;
    if (fp)
        return read_table_stream(fp, name, file, pattern);
    return {"File Not Found or Cannot Open File"};
}

file_outcome read_table_stream(dos::File* fp, const char* name, const std::string& file, const char* pattern)
{
    file_outcome outcome = parse_header(fp);
    if (outcome.error) {
        new_channel_list();  // the stream was closed there
        return outcome;
    }
    outcome = read_channels(fp);
    if (outcome.error) {
        new_channel_list();
    } else {
        name_current_file(name, file);
        copy_text(filespec, sizeof filespec, pattern);
        lcd_display = new_lcd_display;
        write_protect = new_write_protect;
    }
    dos::fclose(fp);
    return outcome;
}
