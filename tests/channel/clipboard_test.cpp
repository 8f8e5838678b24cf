/*
 * Tests copying, cutting and pasting whole rows between channel_list and a ChannelClipboard that
 * lives apart from it. The copy carries the values but not the channel number, and a paste or cut
 * clears is_saved only if it changes the row.
 */
#include "channel/clipboard.h"

#include <string>

#include "tests/channel/table_fixture.h"

namespace {

using channel_test::blank_row;
using table_test::in_use;
using table_test::put;

class Clipboard : public table_test::Table {};

TEST_F(Clipboard, APastedChannelTakesTheNumberOfItsNewRow)
{
    put(0, "145.0000");
    // put leaves is_saved alone, so the tests set the flag themselves before the step they watch.
    is_saved = 1;
    ChannelClipboard c;
    copy_channel(c, 0);
    EXPECT_TRUE(paste_channel(c, 199));
    EXPECT_EQ(std::string(channel_list[199]), in_use(199, "145.0000"));
    EXPECT_EQ(std::string(channel_list[0]), in_use(0, "145.0000"));
    EXPECT_EQ(is_saved, 0);
}

TEST_F(Clipboard, ACopiedBlankChannelBlanksTheRowItIsPastedInto)
{
    put(7, "145.0000");
    ChannelClipboard c;
    copy_channel(c, 3);
    EXPECT_TRUE(paste_channel(c, 7));
    EXPECT_EQ(std::string(channel_list[7]), blank_row(7));
}

// Rows 1 and 2 differ in their numbers only, which does not count as a change: the paste returns
// false and the table stays saved.
TEST_F(Clipboard, NothingIsPastedBeforeACopyNorOverTheSameValues)
{
    put(1, "145.0000");
    put(2, "145.0000");
    is_saved = 1;
    ChannelClipboard c;
    EXPECT_FALSE(paste_channel(c, 0));
    EXPECT_EQ(std::string(channel_list[0]), blank_row(0));
    copy_channel(c, 1);
    EXPECT_FALSE(paste_channel(c, 2));
    EXPECT_EQ(std::string(channel_list[2]), in_use(2, "145.0000"));
    EXPECT_EQ(is_saved, 1);
}

TEST_F(Clipboard, CutCopiesThenBlanks)
{
    put(199, "145.0000");
    is_saved = 1;
    ChannelClipboard c;
    cut_channel(c, 199);
    EXPECT_EQ(std::string(channel_list[199]), blank_row(199));
    EXPECT_EQ(is_saved, 0);
    EXPECT_TRUE(paste_channel(c, 0));
    EXPECT_EQ(std::string(channel_list[0]), in_use(0, "145.0000"));
}

TEST_F(Clipboard, CuttingABlankChannelLeavesTheTableSaved)
{
    put(0, "145.0000");
    is_saved = 1;
    ChannelClipboard c;
    copy_channel(c, 0);
    // Cutting the blank row 5 changes nothing in the table but still replaces the copy of row 0.
    cut_channel(c, 5);
    EXPECT_EQ(is_saved, 1);
    EXPECT_TRUE(c.holds);
    EXPECT_TRUE(paste_channel(c, 0));  // the blank one now
    EXPECT_EQ(std::string(channel_list[0]), blank_row(0));
}

TEST_F(Clipboard, TheCopyOutlivesTheTable)
{
    put(4, "145.0000");
    ChannelClipboard c;
    copy_channel(c, 4);
    new_channel_list();
    EXPECT_TRUE(paste_channel(c, 9));
    EXPECT_EQ(std::string(channel_list[9]), in_use(9, "145.0000"));
}

}  // namespace
