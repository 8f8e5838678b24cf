// The channel table: 200 rows of 46 characters, exactly as the main window
// lists them, and the conversions between a row and its six values.
#pragma once
#include <cstdint>

constexpr int channel_count = 200;
constexpr int channel_row_length = 46;
constexpr int tone_count = 38;

extern char* channel_list[channel_count];
extern const char* const tone_list[tone_count];
extern std::int16_t is_saved;

void new_channel_list();

void split_channel(const char* channel, char* frequency, std::int16_t* frequency_select, char* offset,
                   std::int16_t* offset_select, std::int16_t* ctcss_select, std::int16_t* tone_select);

void merge_channel(char* channel, int number, const char* frequency, std::int16_t frequency_select, const char* offset,
                   std::int16_t offset_select, std::int16_t ctcss_select, std::int16_t tone_select);

std::int16_t is_blank_channel_list();

// 1 to 4 for the step suffix "00", "25", "50" or "75" at digits, 0 for any other pair.
std::int16_t step_select(const char* digits);

// A row is in use exactly when its column 10 holds the frequency's first digit.
inline bool is_blank_channel(const char* row)
{
    return row[10] == ' ';
}

// A fresh 47-byte block for a row; the assertion names the caller's module.
char* new_channel_row(const char* module, int line);

// The blank row of channel number, 0 to 199.
void format_blank_channel(char* row, int number);

// Writes number (0 to 199) into the number columns of row.
void set_channel_number(char* row, int number);
