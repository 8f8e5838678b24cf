// A channel table with a few channels in use, for the tests of the edits
// that move, copy and undo whole rows.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "channel/channel.h"
#include "tests/channel/rows.h"
#include "tests/support/fake_pc.h"

namespace table_test {

// The row of channel number holding frequency (ending in 00), no offset,
// CTCSS Tone at 88.5 Hz.
inline std::string in_use(int number, const char* frequency)
{
    return channel_test::row(number, frequency, 1, " 00.0000", 1, 2, 8);
}

inline void put(int number, const char* frequency)
{
    std::snprintf(channel_list[number], channel_row_length + 1, "%s", in_use(number, frequency).c_str());
}

// A distinct frequency for each n, 100.0000 + n MHz.
inline std::string frequency_of(int n)
{
    char text[9];
    std::snprintf(text, sizeof text, "%3.3d.0000", 100 + n);
    return text;
}

// Channels 0 to count - 1 in use with frequency_of their number; saved.
inline void fill(int count)
{
    for (int n = 0; n < count; ++n)
        put(n, frequency_of(n).c_str());
    is_saved = 1;
}

class Table : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::boot();
        new_channel_list();
    }
};

}  // namespace table_test
