/*
 * Checks how cli::difference_line words one channel on both sides: a filled row loses its padding
 * and column bars, a row of empty columns becomes "blank", and a null row becomes "absent".
 */
#include <gtest/gtest.h>

#include "cli/channel_text.h"

namespace {

TEST(ChannelText, DifferenceLineNamesTheChannelAndBothSides)
{
    const char* repeater = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";
    const char* simplex = "  012   \xB3 145.0250  \xB3  00.0000 \xB3 None  \xB3 None ";
    const char* squelch = "  012   \xB3 147.3450  \xB3 +00.6000 \xB3 T/TSQ \xB3 100.0";
    const char* blank = "  012   \xB3           \xB3          \xB3       \xB3      ";
    struct Case {
        const char *first, *second, *line;
    };
    const Case cases[] = {
        {repeater, simplex, "012: radio 145.0125 -00.6000 Tone 88.5, table 145.0250 00.0000 None"},
        {squelch, blank, "012: radio 147.3450 +00.6000 T/TSQ 100.0, table blank"},
        {nullptr, repeater, "012: radio absent, table 145.0125 -00.6000 Tone 88.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cli::difference_line(12, "radio", c.first, "table", c.second), c.line);
    // The number comes from the first argument, not the row text: both rows say 012, yet the line
    // starts 007. The first 19 characters end just inside the second side's name.
    EXPECT_EQ(cli::difference_line(7, "a.txt", blank, "b.txt", simplex).substr(0, 19), "007: a.txt blank, b");
}

}  // namespace
