/*
 * Checks that blank_channel empties a row only after a yes, and that its result tells whether it
 * did. The helper start boots the fake PC with scripted keys and puts one used row, 17, into a
 * cleared table. The tests then look at the row, the is_saved flag and the screens taken at the
 * question.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "screens/blank.h"
#include "tests/support/fake_pc.h"
#include "tests/tui/screen_fixture.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace {

const char row_in_use[] = "  017   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";
const std::string blank_017 = "  017   \xB3           \xB3          \xB3       \xB3      ";

fake::Script& start(std::vector<std::uint16_t> keys)
{
    fake::Script& s = fake::boot();
    s.keys = std::move(keys);
    init_tcua(0, 0);
    exploding_boxes = 0;
    new_channel_list();
    // sizeof counts the closing null, so the copied row ends properly.
    std::memcpy(channel_list[17], row_in_use, sizeof row_in_use);
    return s;
}

TEST(BlankChannel, BlankRowAsksNothing)
{
    fake::Script& s = start({});
    is_saved = 1;
    EXPECT_EQ(blank_channel(16), 0);
    EXPECT_TRUE(s.snapshots.empty());
    EXPECT_EQ(is_saved, 1);
}

TEST(BlankChannel, YesBlanksTheRowAndMarksTheTableUnsaved)
{
    fake::Script& s = start({0x1579});  // y
    // The pattern fills the screen, so equal cells afterwards prove that the dialog put back what
    // it covered.
    const auto before = tui_test::fill_pattern();
    EXPECT_EQ(blank_channel(17), 1);
    EXPECT_EQ(channel_list[17], blank_017);
    EXPECT_EQ(is_saved, 0);
    ASSERT_EQ(s.snapshots.size(), 1u);
    EXPECT_NE(s.snapshots[0].row(8).find("CONFIRMATION"), std::string::npos);
    EXPECT_NE(s.snapshots[0].row(9).find("Blank Channel?"), std::string::npos);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(BlankChannel, AnyOtherAnswerKeepsTheRow)
{
    for (const unsigned answer : {0x316Eu, key_esc, key_alt_n}) {
        start({std::uint16_t(answer)});
        EXPECT_EQ(blank_channel(17), 0) << answer;
        EXPECT_STREQ(channel_list[17], row_in_use);
        EXPECT_EQ(is_saved, 1);
    }
}

}  // namespace
