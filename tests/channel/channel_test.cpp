/*
 * Pins down the fixed text layout of a channel row and the state of a new table. merge_channel
 * builds a row from texts and 1-based selectors, split_channel takes it apart again, and the tests
 * run them singly and as a round trip. The table tests work on the global channel_list and
 * is_saved, so their fixture starts each one from a new list; the row tests need only local text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "channel/channel.h"
#include "tests/channel/rows.h"
#include "tests/support/fake_pc.h"

namespace {

// A full row is 46 characters: frequency at 10 to 17, offset with its sign at 22 to 29, tone mode
// at 33 to 37 and tone at 41 to 45, with the separator byte 0xB3 at 8, 20, 31 and 39. The space
// after each \xB3 also ends the escape, which would otherwise swallow following hex digits.
const std::string row_012 = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";

// Splits a row into fields that start with values no row yields, so a column split_channel does
// not recognise shows up as "preset" or -1. The texts hold eight characters and a terminator.
struct Split {
    char frequency[9] = "preset";
    std::int16_t frequency_select = -1;
    char offset[9] = "preset";
    std::int16_t offset_select = -1;
    std::int16_t ctcss_select = -1;
    std::int16_t tone_select = -1;

    explicit Split(const std::string& row)
    {
        split_channel(row.c_str(), frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select);
    }
};

class ChannelTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::boot();
        new_channel_list();
    }
};

TEST_F(ChannelTable, NewListHoldsTwoHundredBlankNumberedRows)
{
    for (int n = 0; n < channel_count; ++n) {
        char expected[channel_row_length + 1];
        std::snprintf(expected, sizeof expected, "  %03d   \xB3           \xB3          \xB3       \xB3      ", n);
        ASSERT_STREQ(channel_list[n], expected) << n;
        ASSERT_EQ(std::strlen(channel_list[n]), 46u);
    }
    EXPECT_EQ(is_blank_channel_list(), 1);
    EXPECT_EQ(is_saved, 1);
}

TEST_F(ChannelTable, OneRowInUseAnywhereMakesTheTableNotBlank)
{
    // First, inner and last row, each alone in a new table, so a scan that stops early or starts
    // late is caught.
    for (int n : {0, 117, 199}) {
        new_channel_list();
        merge_channel(channel_list[n], n, "145.0125", 2, " 00.0000", 1, 1, 1);
        EXPECT_EQ(is_blank_channel_list(), 0) << n;
    }
}

TEST_F(ChannelTable, NewListAgainReplacesEveryRow)
{
    merge_channel(channel_list[5], 5, "145.0125", 2, " 00.0000", 1, 1, 1);
    // Cleared by hand to show that new_channel_list sets the flag itself.
    is_saved = 0;
    new_channel_list();
    EXPECT_EQ(is_blank_channel_list(), 1);
    EXPECT_EQ(is_saved, 1);
}

TEST(ChannelRow, SplitsEveryColumn)
{
    Split s(row_012);
    EXPECT_STREQ(s.frequency, "145.0125");
    EXPECT_STREQ(s.offset, "-00.6000");
    // The selector stands for the last two digits: 25 is 2 here, and the offset's 00 is 1.
    EXPECT_EQ(s.frequency_select, 2);
    EXPECT_EQ(s.offset_select, 1);
    EXPECT_EQ(s.ctcss_select, 2);
    EXPECT_EQ(s.tone_select, 8);
}

TEST(ChannelRow, SplittingABlankRowChangesNothing)
{
    Split s("  007   \xB3           \xB3          \xB3       \xB3      ");
    EXPECT_STREQ(s.frequency, "preset");
    EXPECT_STREQ(s.offset, "preset");
    EXPECT_EQ(s.frequency_select, -1);
    EXPECT_EQ(s.offset_select, -1);
    EXPECT_EQ(s.ctcss_select, -1);
    EXPECT_EQ(s.tone_select, -1);
}

TEST(ChannelRow, MergeGivesTheRowBack)
{
    EXPECT_EQ(channel_test::row(12, "145.0125", 2, "-00.6000", 1, 2, 8), row_012);
    EXPECT_EQ(channel_test::row(12, "145.0125", 2, "-00.6000", 1, 2, 8).size(), 46u);
}

// Tone 30 would be 186.2, but without a tone mode the column shows "None ", which reads back as
// selector 1. The tone number is therefore lost in the round trip.
TEST(ChannelRow, NoToneModeShowsNoneWhateverTheTone)
{
    const std::string row = channel_test::row(3, "145.0000", 1, " 00.0000", 1, 1, 30);
    EXPECT_EQ(row.substr(41, 5), "None ");
    EXPECT_EQ(Split(row).tone_select, 1);
}

TEST(ChannelRow, ZeroOffsetKeepsItsBlankSignAndIsRecognised)
{
    const std::string row = channel_test::row(0, "145.0000", 1, " 00.0000", 1, 1, 1);
    EXPECT_EQ(row[22], ' ');
    EXPECT_STREQ(Split(row).offset, " 00.0000");
}

TEST(ChannelRow, SelectorsOutOfRangeShowQuestionMarks)
{
    const std::string row = channel_test::row(0, "145.0000", 5, "+01.0000", 0, 4, 1);
    EXPECT_EQ(row.substr(16, 2), "??");
    EXPECT_EQ(row.substr(28, 2), "??");
    EXPECT_EQ(row.substr(33, 5), "?????");
    Split s(row);
    EXPECT_EQ(s.frequency_select, -1);
    EXPECT_EQ(s.offset_select, -1);
    EXPECT_EQ(s.ctcss_select, -1);
}

// The mode must match over all five characters; "T/TS " is one short of "T/TSQ" and is not
// recognised.
TEST(ChannelRow, ModeColumnRecognition)
{
    struct Case {
        const char* mode;
        std::int16_t expected;
    };
    for (const Case& c : {Case{"None ", 1}, Case{"Tone ", 2}, Case{"T/TSQ", 3}, Case{"     ", -1}, Case{"T/TS ", -1}}) {
        std::string row = row_012;
        row.replace(33, 5, c.mode);
        EXPECT_EQ(Split(row).ctcss_select, c.expected) << c.mode;
    }
}

TEST(ChannelRow, EveryToneSurvivesMergeAndSplit)
{
    // The 38 CTCSS tones, numbered from 1.
    const char* const tones[] = {
        " 67.0", " 71.9", " 74.4", " 77.0", " 79.7", " 82.5", " 85.4", " 88.5", " 91.5", " 94.8",
        " 97.4", "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
        "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9", "186.2",
        "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3",
    };
    ASSERT_EQ(tone_count, 38);
    // Selectors count from 1 and tone_list from 0, so selector 8 is tone_list[7], " 88.5". Tones
    // below 100 keep a leading space to fill the five columns.
    for (std::int16_t t = 1; t <= 38; ++t) {
        EXPECT_STREQ(tone_list[t - 1], tones[t - 1]) << t;
        const std::string row = channel_test::row(199, "999.9950", 3, "+15.0000", 1, 3, t);
        EXPECT_EQ(row.substr(41, 5), tones[t - 1]) << t;
        std::string typed = row;  // the text itself, whatever merge wrote
        typed.replace(41, 5, tones[t - 1]);
        EXPECT_EQ(Split(typed).tone_select, t) << t;
    }
}

}  // namespace
