/*
 * Tests a search through channel_list that starts after the given channel, wraps from 199 to 000
 * and tries the given channel last.
 */
#include "channel/find.h"

#include "tests/channel/table_fixture.h"

namespace {

using table_test::put;

class FindFrequency : public table_test::Table {};

TEST_F(FindFrequency, FindsTheNextChannelAfterTheSelectionGoingOnFrom000)
{
    put(0, "145.0000");
    put(10, "145.0000");
    put(199, "145.0000");
    put(20, "146.0000");
    struct Case {
        int from, found;
    };
    // From 199 the search wraps to 0, and from 10 it skips row 10 itself and reaches 199.
    const Case cases[] = {{0, 10}, {5, 10}, {10, 199}, {198, 199}, {199, 0}, {150, 199}};
    for (const Case& c : cases)
        EXPECT_EQ(find_frequency("145.0000", c.from), c.found) << c.from;
}

TEST_F(FindFrequency, TheSelectedChannelItselfIsFoundLast)
{
    put(20, "146.0000");
    EXPECT_EQ(find_frequency("146.0000", 20), 20);
    EXPECT_EQ(find_frequency("146.0000", 19), 20);
}

TEST_F(FindFrequency, NoneHoldingItGivesMinusOne)
{
    put(20, "146.0000");
    EXPECT_EQ(find_frequency("146.0125", 0), -1);
    // Differs from row 20 in the first digit alone.
    EXPECT_EQ(find_frequency("046.0000", 0), -1);
    new_channel_list();
    EXPECT_EQ(find_frequency("146.0000", 0), -1);
}

}  // namespace
