#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "channel/channel.h"
#include "screens/editor.h"
#include "tests/support/fake_pc.h"
#include "tests/tui/mouse_fixture.h"
#include "tui/assert.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace {

using mouse_test::click;

const std::string row_012 = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";

// The editor's frame at (14, 14): the frequency field at (15, 26), 8 cells;
// the CTCSS marks from (19, 17), their labels from column 21; the tone list
// at rows 18 to 21, its text from column 43, showing 79.7 to 88.5; OK at
// (16, 51).
fake::Script& open_editor(std::initializer_list<std::uint16_t> keys = {})
{
    fake::Script& s = fake::boot(keys);
    init_tcua(0, 0);
    exploding_boxes = 0;
    beep_errors = 0;
    new_channel_list();
    std::strcpy(channel_list[12], row_012.c_str());
    mouse_test::plug_in();
    return s;
}

TEST(MouseEditor, ClicksChooseTheModeAndTheToneAndOkStoresThem)
{
    fake::Script& s = open_editor();
    click(s, 0, 21, 30);  // Tone / Tone Squelch
    click(s, 0, 19, 44);  // 82.5
    click(s, 0, 16, 51);  // OK
    EXPECT_EQ(edit_channel(12), 1);
    EXPECT_EQ(std::string(channel_list[12]), "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 T/TSQ \xB3  82.5");
    EXPECT_EQ(s.next, 0u);
}

TEST(MouseEditor, APressInTheFrequencyPutsTheCursorThereAndOffItNothing)
{
    // 145.0125: the cursor on the 0 after the point, then 7 typed over it.
    fake::Script& s = open_editor({key_ins, '7', key_enter});
    click(s, 0, 15, 34);  // right of the field: nothing
    click(s, 0, 15, 30);
    EXPECT_EQ(edit_channel(12), 1);
    EXPECT_EQ(std::string(channel_list[12]).substr(9, 11), " 145.7125  ");
}

}  // namespace
