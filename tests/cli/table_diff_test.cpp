/*
 * Checks the lines that table_differences gives for two tables held in memory, without a radio.
 * The fixture boots the simulated PC, makes a new channel list and takes two equal sides from it.
 * A test then changes rows, options or the capacity of a side and compares the result line by
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/table_diff.h"
#include "tests/channel/rows.h"
#include "tests/support/fake_pc.h"

namespace {

using channel_test::row;
using cli::table_differences;
using Lines = std::vector<std::string>;

class TableDiff : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::boot();
        new_channel_list();
        // The 1 and 2 are the display Channel and the protect No; in the options test 2 and 1 give
        // Frequency and Yes.
        a = cli::current_table("old.txt", channel_count, 1, 2);
        b = cli::current_table("new.csv", channel_count, 1, 2);
    }

    cli::table_side a, b;
};

TEST_F(TableDiff, EqualTablesHaveNoLines)
{
    a.rows[12] = b.rows[12] = row(12, "145.0125", 2, "-00.6000", 1, 2, 8);
    EXPECT_EQ(table_differences(a, b), Lines{});
}

TEST_F(TableDiff, ChangedAddedAndRemovedChannelsInOrder)
{
    a.rows[0] = row(0, "145.0000", 1, " 00.0000", 1, 1, 1);
    a.rows[12] = row(12, "145.0125", 2, "-00.6000", 1, 2, 8);
    b.rows[12] = row(12, "145.0250", 3, "+00.6000", 1, 3, 12);
    // Set before row 150 but expected last, as the lines come in channel order.
    b.rows[199] = row(199, "446.0000", 1, " 01.0000", 1, 1, 1);
    a.rows[150] = row(150, "433.5000", 1, "+01.0000", 1, 1, 1);
    b.rows[150] = row(150, "433.5000", 1, " 01.0000", 1, 1, 1);
    EXPECT_EQ(table_differences(a, b),
              (Lines{"000: old.txt 145.0000 00.0000 None, new.csv blank",
                     "012: old.txt 145.0125 -00.6000 Tone 88.5, new.csv 145.0250 +00.6000 T/TSQ 100.0",
                     "150: old.txt 433.5000 +01.0000 None, new.csv 433.5000 01.0000 None",
                     "199: old.txt blank, new.csv 446.0000 01.0000 None"}));
}

TEST_F(TableDiff, OptionsAreComparedWhereBothSidesHaveThem)
{
    b.lcd_display = 2;
    b.write_protect = 1;
    b.rows[3] = row(3, "145.5000", 1, " 00.0000", 1, 1, 1);
    EXPECT_EQ(table_differences(a, b),
              (Lines{"003: old.txt blank, new.csv 145.5000 00.0000 None",
                     "LCD Display: old.txt Channel, new.csv Frequency", "Protect: old.txt No, new.csv Yes"}));
    // 0 means that the side has no such option, so neither gives a line though the other side
    // holds both.
    b.lcd_display = b.write_protect = 0;
    EXPECT_EQ(table_differences(a, b), Lines{"003: old.txt blank, new.csv 145.5000 00.0000 None"});
}

TEST_F(TableDiff, RowsBeyondASidesCapacityDifferOnlyFromRowsInUse)
{
    // Side a now holds channels 0 to 9. Row 30 is in use on side b, so it is reported against an
    // absent one.
    a.held = 10;
    a.rows[5] = b.rows[5] = row(5, "145.5000", 1, " 00.0000", 1, 1, 1);
    a.rows[20] = row(20, "145.5000", 1, " 00.0000", 1, 1, 1);  // not held: nothing to compare
    b.rows[30] = row(30, "145.5000", 1, " 00.0000", 1, 1, 1);
    EXPECT_EQ(table_differences(a, b), Lines{"030: old.txt absent, new.csv 145.5000 00.0000 None"});
}

}  // namespace
