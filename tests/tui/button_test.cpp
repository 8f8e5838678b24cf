/*
 * Checks how a push button draws itself and which keys end its input, by comparing cells of a
 * simulated 80 by 25 screen. A test calls start() first, which sets up the screen and returns the
 * script of keys; dialog_button later reads from that script, whose snapshots keep the screen as
 * it stood while the button waited. Buttons are removed before the dialog they were created in.
 * Several tests copy the whole screen and demand the same cells back later, so a stray write makes
 * them fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/testing.h"

namespace {

using tui_test::attr_map;
using tui_test::start;

// The keys critical in the test dialog: each ends a button's input and comes back as its result.
// The count of 3 given to create_dialog and is_member must follow the length of this array.
const unsigned dialog_keys[] = {key_esc, key_tab, key_alt_n};

// "OK<ENTER>" on screen row 11, columns 24 to 32.
constexpr int row = 11;
// The dialog's corner plus the button's offset inside it: row 8 + 3 = 11, column 19 + 5 = 24.
constexpr int col = 24;
// Two cells for OK and seven for <ENTER>; the bars in the label take none.
constexpr int length = 9;

Dialog open_dialog()
{
    return create_dialog(8, 19, 7, 40, "Buttons", dialog_keys, 3);
}

// With the label at column 24, the right shadow is one lower half block at column 33 and the
// shadow below covers columns 25 to 33. In an attr_map result, a stands for the first attribute
// passed and b for the second; 0xFF is passed as the second where only one is expected.
void expect_raised(int y, int x)
{
    EXPECT_EQ(fake::text(y, x, length + 1), "OK<ENTER>\xDC");
    EXPECT_EQ(attr_map(y, x, length, color_data.button_color, color_data.button_key_color), "aabbbbbbb");
    EXPECT_EQ(fake::attr(y, x + length), color_data.button_shadow_color);
    EXPECT_EQ(fake::text(y + 1, x + 1, length), std::string(length, '\xDF'));
    EXPECT_EQ(attr_map(y + 1, x + 1, length, color_data.button_shadow_color, 0xFF), std::string(length, 'a'));
}

TEST(Button, CreateDrawsItRaisedAtItsDialogPosition)
{
    start();
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    EXPECT_EQ(b->y, row);
    EXPECT_EQ(b->x, col);
    expect_raised(row, col);
    EXPECT_EQ(fake::ch(row + 1, col), ' ');  // the shadow starts one column in
    EXPECT_EQ(fake::attr(row + 1, col), color_data.menu_text_color);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, PutButtonDrawsTheSameAtAScreenPosition)
{
    start();
    put_button(2, 70, "OK|<ENTER>|");
    expect_raised(2, 70);
}

TEST(Button, PushedMovesTheLabelRightAndPullRestoresTheScreen)
{
    start();
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    const auto raised = tui_test::cells();
    push_button(b);
    EXPECT_EQ(fake::ch(row, col), ' ');
    EXPECT_EQ(fake::attr(row, col), color_data.menu_text_color);
    EXPECT_EQ(fake::text(row, col + 1, length), "OK<ENTER>");
    EXPECT_EQ(attr_map(row, col + 1, length, color_data.menu_highlight_color, 0xFF), std::string(length, 'a'));
    // The pushed label now covers the cell of the right shadow, and the row below must be blanked,
    // or the old shadow would show under a button that is down.
    EXPECT_EQ(fake::text(row + 1, col + 1, length), std::string(length, ' '));
    EXPECT_EQ(attr_map(row + 1, col + 1, length, color_data.menu_text_color, 0xFF), std::string(length, 'a'));
    pull_button(b);
    EXPECT_EQ(tui_test::cells(), raised);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, SkippedShowsTheLabelInTheSkipColour)
{
    start();
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    skip_button(b);
    EXPECT_EQ(fake::text(row, col, length), "OK<ENTER>");
    EXPECT_EQ(attr_map(row, col, length, color_data.menu_skip_color, 0xFF), std::string(length, 'a'));
    EXPECT_EQ(fake::attr(row, col + length), color_data.button_shadow_color);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, FocusedWhileItReadsThenRaisedAgain)
{
    fake::Script& s = start({key_space});
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    const auto raised = tui_test::cells();
    EXPECT_EQ(dialog_button(b), key_space);
    ASSERT_EQ(s.snapshots.size(), 1u);
    const fake::Snapshot& focused = s.snapshots[0];
    for (int i = 0; i < length; ++i)
        EXPECT_EQ(focused.attr(row, col + i), color_data.menu_highlight_color) << i;
    EXPECT_EQ(focused.attr(row, col + length), color_data.button_shadow_color);
    EXPECT_EQ(focused.cursor_row, row);
    EXPECT_EQ(focused.cursor_column, col);
    EXPECT_EQ(tui_test::cells(), raised);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, KeysThatEndItsInput)
{
    struct Case {
        std::vector<std::uint16_t> keys;
        unsigned result;
        // How far the script was read. It shows that a key that does not end the input is
        // swallowed and the next one fetched: F1 then Esc gives 2.
        std::size_t keys_read;
    };
    const Case cases[] = {
        {{key_space}, key_space, 1},
        {{key_enter}, key_space, 1},
        {{key_keypad_enter}, key_space, 1},
        {{key_tab}, key_tab, 1},                      // critical here
        {{key_f1, key_esc}, key_esc, 2},              // F1 is not
        {{0x3166 /* n */}, key_alt_n, 1},             // a letter reads as its Alt key
        {{0x1579 /* y */, key_esc}, key_esc, 2},      // Alt-Y is not critical
        {{0x0231 /* 1 */, key_space}, key_space, 2},  // digits are no letters
        {{key_left}, key_left, 1},
        {{key_grey_right}, key_right, 1},  // the standard read drops the E0h
        {{key_up}, key_up, 1},
        {{key_grey_down}, key_down, 1},
    };
    for (const Case& c : cases) {
        fake::Script& s = start();
        s.keys = c.keys;
        Dialog d = open_dialog();
        Button b = create_button(d, 3, 5, " |N|o ");
        EXPECT_EQ(dialog_button(b), c.result) << std::hex << c.keys[0];
        EXPECT_EQ(s.next, c.keys_read) << std::hex << c.keys[0];
        remove_button(b);
        remove_dialog(d);
    }
}

TEST(Button, TabKeepsTheFocusWhenItIsNotCritical)
{
    fake::Script& s = start({key_tab, key_shift_tab, key_down});
    // Only Esc is critical here, so Tab and Shift-Tab are read without effect and the third key,
    // Down, ends the input.
    const unsigned none[] = {key_esc};
    Dialog d = create_dialog(8, 19, 7, 40, "", none, 1);
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    EXPECT_EQ(dialog_button(b), key_down);
    EXPECT_EQ(s.next, 3u);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, WritesItsKeySummaryOnTheHelpLine)
{
    fake::Script& s = start({key_space}, 1);
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    dialog_button(b);
    const fake::Snapshot& shown = s.snapshots[0];
    const std::string summary = "BUTTON: Next field<TAB>, Previous<ShftTAB>, Select<Spacebar>";
    EXPECT_EQ(shown.row(24), summary + std::string(80 - summary.size(), ' '));
    // "BUTTON:" fills columns 0 to 6 in the numbers colour; the labels colour starts at 7 and runs
    // through the padding to column 79.
    EXPECT_EQ(shown.attr(24, 0), color_data.fkey_numbers_color);
    EXPECT_EQ(shown.attr(24, 6), color_data.fkey_numbers_color);
    EXPECT_EQ(shown.attr(24, 7), color_data.fkey_labels_color);
    EXPECT_EQ(shown.attr(24, 79), color_data.fkey_labels_color);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, WithoutAHelpLineRow24StaysAsItWas)
{
    fake::Script& s = start({key_space});
    const auto before = tui_test::fill_pattern();
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    dialog_button(b);
    // A cell is two bytes, character first, so the character at row 24, column x sits at 2 * (24 *
    // 80 + x).
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(s.snapshots[0].ch(24, x), before[2 * (24 * 80 + x)]);
    remove_button(b);
    remove_dialog(d);
}

TEST(Button, AllocationFailureNamesTheModule)
{
    fake::Script& s = start({key_enter});
    Dialog d = open_dialog();
    // Armed only after the dialog is open, so that the failing allocation is one made by
    // create_button. There is then no button to remove, only the dialog.
    tcua_fail_allocation(1);
    EXPECT_THROW(create_button(d, 3, 5, "OK|<ENTER>|"), fake::Halted);
    EXPECT_NE(s.console_text.find("TESSARO SAA/CUA Library Assertion Failed"), std::string::npos);
    EXPECT_NE(s.console_text.find("Module: button, Line: "), std::string::npos);
    remove_dialog(d);
}

TEST(Button, KeyStormNeverLeavesTheButtonOrTheScreenBroken)
{
    fake::Script& s = start();
    const auto before = tui_test::fill_pattern();
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 5, "OK|<ENTER>|");
    const auto raised = tui_test::cells();
    unsigned key = 0;
    const int runs = tui_test::key_storm(
        s, tui_test::storm_keys(4711, 4000, {key_space}),  // Space ends the last run
        [&](int) { key = dialog_button(b); },
        [&](int) {
            EXPECT_TRUE(key == key_space || key == key_left || key == key_right || key == key_up || key == key_down ||
                        is_member(key, dialog_keys, 3))
                << std::hex << key;
            EXPECT_EQ(tui_test::cells(), raised);
        });
    // Guards against a storm that passes because it hardly ever ended an input, leaving the
    // per-run checks almost unused.
    EXPECT_GT(runs, 100);
    remove_button(b);
    remove_dialog(d);
    EXPECT_EQ(tui_test::cells(), before);
}

}  // namespace
