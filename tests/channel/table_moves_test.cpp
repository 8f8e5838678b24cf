/*
 * Moves rows of the channel table by inserting, removing and swapping, and checks where the values
 * end up. A test fills the table so that a row's frequency tells which row it started in, makes
 * the move, then reads the whole table back through origins() and compares it with expected(). The
 * table and the is_saved flag are shared state: a move that alters the table must leave the flag
 * at 0, and one that is refused or alters nothing must leave it at 1.
 */
#include "channel/table_moves.h"

#include <string>
#include <vector>

#include "tests/channel/table_fixture.h"

namespace {

using channel_test::blank_row;
using table_test::fill;
using table_test::frequency_of;
using table_test::in_use;

class TableMoves : public table_test::Table {};

// Row by row what the table holds: the number of the channel whose values
// each row carries (as fill numbered them), -1 for a blank row; each row
// must carry its own number.
std::vector<int> origins()
{
    std::vector<int> o;
    for (int n = 0; n < channel_count; ++n) {
        if (is_blank_channel(channel_list[n])) {
            EXPECT_EQ(std::string(channel_list[n]), blank_row(n)) << n;
            o.push_back(-1);
            continue;
        }
        // The three digits at offset 10, less 100, give the row the values started in: 102 gives
        // 2. The next check then compares the whole row, so values that moved without the row
        // taking its new number n show up.
        const int from = std::stoi(std::string(channel_list[n] + 10, 3)) - 100;
        EXPECT_EQ(std::string(channel_list[n]), in_use(n, frequency_of(from).c_str())) << n;
        o.push_back(from);
    }
    return o;
}

// fill(count)'s table with its rows given as origins from the front; blank after.
std::vector<int> expected(std::vector<int> front)
{
    front.resize(channel_count, -1);
    return front;
}

TEST_F(TableMoves, InsertMovesTheChannelAndThoseBelowDownAndRenumbersThem)
{
    fill(5);
    EXPECT_TRUE(insert_channel(2));
    EXPECT_EQ(origins(), expected({0, 1, -1, 2, 3, 4}));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(TableMoves, InsertAtChannel000MovesEveryChannelAndTheLastUsedTo199)
{
    // Rows 0 to 198 are filled and 199 stays blank, which is the room an insert needs.
    fill(199);
    EXPECT_TRUE(insert_channel(0));
    std::vector<int> o = origins();
    EXPECT_EQ(o[0], -1);
    for (int n = 1; n < channel_count; ++n)
        ASSERT_EQ(o[std::size_t(n)], n - 1) << n;
}

TEST_F(TableMoves, InsertIsRefusedWhileChannel199IsInUse)
{
    for (int used : {1, 200}) {
        new_channel_list();
        table_test::put(199, "145.0000");
        if (used == 200)
            fill(199);
        // Set by hand after the table is built, so that the last check shows whether the refused
        // insert touched the flag. Row 199 reads back as origin 45, since 145 - 100 = 45.
        is_saved = 1;
        const std::vector<int> before = origins();
        const std::string last = channel_list[199];
        EXPECT_FALSE(insert_channel(0)) << used;
        EXPECT_EQ(origins(), before) << used;
        EXPECT_EQ(std::string(channel_list[199]), last) << used;
        EXPECT_EQ(is_saved, 1) << used;
    }
}

TEST_F(TableMoves, InsertAmongBlankChannelsChangesNothing)
{
    fill(3);
    // Row 3 is the first blank row after the three in use and 199 the last one of the table, so
    // both ends of the blank stretch are tried.
    for (int at : {3, 199}) {
        EXPECT_TRUE(insert_channel(at)) << at;
        EXPECT_EQ(origins(), expected({0, 1, 2})) << at;
        EXPECT_EQ(is_saved, 1) << at;
    }
}

TEST_F(TableMoves, RemoveMovesEveryChannelBelowUpAndBlanks199)
{
    struct Case {
        int count, at;
        std::vector<int> front;
    };
    // Holds 1 to 199, one entry short of the table; expected() adds the -1 for the blank that must
    // appear in row 199.
    std::vector<int> full_but_0;
    for (int n = 1; n < channel_count; ++n)
        full_but_0.push_back(n);
    std::vector<int> full_but_199;
    for (int n = 0; n < channel_count - 1; ++n)
        full_but_199.push_back(n);
    const Case cases[] = {
        {5, 1, {0, 2, 3, 4}},
        {5, 4, {0, 1, 2, 3}},
        {200, 0, full_but_0},
        {200, 199, full_but_199},
    };
    for (const Case& c : cases) {
        new_channel_list();
        fill(c.count);
        remove_channel(c.at);
        EXPECT_EQ(origins(), expected(c.front)) << c.count << " " << c.at;
        EXPECT_EQ(is_saved, 0) << c.at;
    }
}

TEST_F(TableMoves, RemovingABlankChannelMovesThoseBelowUp)
{
    fill(3);
    // Row 2 is still in use below the gap, so removing the blank row is a real change: the result
    // is {0, 2} and the flag drops to 0.
    format_blank_channel(channel_list[1], 1);
    remove_channel(1);
    EXPECT_EQ(origins(), expected({0, 2}));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(TableMoves, RemovingBelowTheLastChannelInUseChangesNothing)
{
    fill(3);
    remove_channel(3);
    EXPECT_EQ(origins(), expected({0, 1, 2}));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(TableMoves, SwapExchangesTheValuesAndKeepsEachRowsNumber)
{
    fill(200);
    swap_channels(0, 1);
    swap_channels(199, 198);
    std::vector<int> o = origins();
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[1], 0);
    EXPECT_EQ(o[2], 2);
    EXPECT_EQ(o[198], 199);
    EXPECT_EQ(o[199], 198);
    EXPECT_EQ(is_saved, 0);
}

TEST_F(TableMoves, SwapWithABlankChannelMovesTheChannelThere)
{
    fill(1);
    swap_channels(0, 1);
    EXPECT_EQ(origins(), expected({-1, 0}));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(TableMoves, SwappingTwoBlankChannelsLeavesTheTableSaved)
{
    fill(1);
    swap_channels(5, 6);
    EXPECT_EQ(origins(), expected({0}));
    EXPECT_EQ(is_saved, 1);
}

}  // namespace
