// Channel rows for the radio tests, and the four worked examples of the
// channel block with their rows.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "channel/channel.h"
#include "tests/channel/rows.h"

namespace radio_test {

using channel_test::blank_row;
using channel_test::row;

struct Example {
    std::string row;
    std::array<std::uint8_t, 8> block;
};

// Work fields 0. For channel number.
inline Example worked_example(int which, int number)
{
    switch (which) {
    case 0:  // 145.1125 MHz, -0.6000 MHz, tone 88.5 Hz
        return {row(number, "145.1125", 2, "-00.6000", 1, 2, 8), {0xD1, 0x45, 0x11, 0x00, 0x60, 0x80, 0x05, 0x3C}};
    case 1:  // 446.0000 MHz, simplex, no CTCSS
        return {row(number, "446.0000", 1, " 00.0000", 1, 1, 1), {0x84, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4A}};
    case 2:  // 147.3450 MHz, +0.6000 MHz, tone squelch 100.0 Hz
        return {row(number, "147.3450", 3, "+00.6000", 1, 3, 12), {0xA1, 0x47, 0x34, 0x00, 0x60, 0x00, 0x0E, 0x34}};
    default:  // 433.0000 MHz, -1.6125 MHz, no CTCSS
        return {row(number, "433.0000", 1, "-01.6125", 2, 1, 1), {0xC4, 0x33, 0x00, 0x00, 0x61, 0x91, 0x01, 0x4A}};
    }
}

// Puts text into row number of the channel table.
inline void set_row(int number, const std::string& text)
{
    text.copy(channel_list[number], channel_row_length);
    channel_list[number][channel_row_length] = '\0';
}

}  // namespace radio_test
