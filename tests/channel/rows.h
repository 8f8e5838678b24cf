// Channel rows as merge_channel and format_blank_channel make them, for the
// tests of every module that reads or writes the table.
#pragma once
#include <cstdint>
#include <string>

#include "channel/channel.h"

namespace channel_test {

inline std::string row(int number, const char* frequency, int frequency_select, const char* offset, int offset_select,
                       int ctcss_select, int tone_select)
{
    char text[channel_row_length + 1];
    merge_channel(text, number, frequency, std::int16_t(frequency_select), offset, std::int16_t(offset_select),
                  std::int16_t(ctcss_select), std::int16_t(tone_select));
    return text;
}

inline std::string blank_row(int number)
{
    char text[channel_row_length + 1];
    format_blank_channel(text, number);
    return text;
}

}  // namespace channel_test
