/*
 * Checks how one stored channel row is turned into numbers and into JSON. Each case builds a row,
 * hands its text to cli::values_of or cli::json_channel, and compares the result field by field.
 * Both tests boot the fake PC before anything else and run from a table, so a new case is one more
 * entry.
 */
#include <gtest/gtest.h>

#include "cli/channel_values.h"
#include "cli/json_channels.h"
#include "tests/channel/rows.h"
#include "tests/cli/json_fields.h"
#include "tests/support/fake_pc.h"

namespace {

using channel_test::row;

TEST(ChannelValues, TransmitFrequencyFollowsTheShiftAcrossWholeMegahertz)
{
    fake::boot();
    // Frequencies and offsets count steps of 100 Hz and tones count tenths of a hertz, with 0 for
    // no tone. The offset stays positive and its direction is in shift. In the first case 1451125
    // - 6000 = 1445125, which crosses from 145 MHz down to 144 MHz.
    struct Case {
        std::string row;
        long receive, offset;
        char shift;
        long transmit;
        const char* offset_text;
        const char* mode;
        int tone;
    };
    const Case cases[] = {
        {row(0, "145.1125", 2, "-00.6000", 1, 2, 8), 1451125, 6000, '-', 1445125, "-00.6000", "Tone", 885},
        {row(1, "147.3450", 3, "+00.6000", 1, 3, 12), 1473450, 6000, '+', 1479450, "+00.6000", "T/TSQ", 1000},
        {row(2, "433.0000", 1, "-01.6125", 2, 1, 1), 4330000, 16125, '-', 4313875, "-01.6125", "None", 0},
        {row(3, "446.0000", 1, " 00.0000", 1, 1, 1), 4460000, 0, ' ', 4460000, "00.0000", "None", 0},
        // Kept without a direction, the radio's block is simplex.
        {row(4, "145.0000", 1, " 00.6000", 1, 2, 1), 1450000, 6000, ' ', 1450000, "00.6000", "Tone", 670},
        {row(5, "010.0000", 1, "+15.0000", 1, 2, 38), 100000, 150000, '+', 250000, "+15.0000", "Tone", 2503},
        {row(6, "999.9950", 3, "-15.9950", 3, 1, 1), 9999950, 159950, '-', 9840000, "-15.9950", "None", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const cli::channel_values v = cli::values_of(c.row.c_str());
        EXPECT_EQ(v.receive, c.receive);
        EXPECT_EQ(v.offset, c.offset);
        EXPECT_EQ(v.shift, c.shift);
        EXPECT_EQ(v.transmit, c.transmit);
        EXPECT_EQ(v.offset_text, c.offset_text);
        EXPECT_EQ(v.mode, c.mode);
        EXPECT_EQ(v.tone, c.tone);
    }
    // Three digits stand before the point, so 10 MHz keeps its leading zero.
    EXPECT_EQ(cli::mhz_text(100000), "010.0000");
    EXPECT_EQ(cli::mhz_text(9999950), "999.9950");
}

TEST(ChannelValues, JsonChannelSaysStateAndValues)
{
    fake::boot();
    using Lines = std::vector<std::string>;
    struct Case {
        std::string row;  // "" for an absent one
        Lines fields;
    };
    // The JSON numbers drop the row's leading zeros, 0.6000 for 00.6000. Blank and absent channels
    // have a state and no other field.
    const Case cases[] = {
        {row(4, "145.0000", 1, " 00.6000", 1, 2, 1),
         {"state=\"in use\"", "receive=145.0000", "transmit=145.0000", "offset=0.6000", "shift=\"none\"",
          "ctcss=\"Tone\"", "tone=67.0"}},
        {row(3, "446.0000", 1, " 00.0000", 1, 1, 1),
         {"state=\"in use\"", "receive=446.0000", "transmit=446.0000", "offset=0.0000", "shift=\"none\"",
          "ctcss=\"None\"", "tone=null"}},
        {channel_test::blank_row(9), {"state=\"blank\""}},
        {"", {"state=\"absent\""}},
    };
    for (const Case& c : cases) {
        cli::Json j;
        // json_channel is told of an absent channel by a null pointer, not by an empty string.
        cli::json_channel(j, c.row.empty() ? nullptr : c.row.c_str());
        EXPECT_EQ(cli_test::json_fields(j.text), c.fields) << j.text;
    }
}

}  // namespace
