/*
 * Opens dialogs on an emulated screen, disturbs what they are meant to preserve and checks the
 * state after closing. Screen cells, cursor, critical key list and, if the library owns it, the
 * help line are put back, while a change of insert mode stays. The library keeps this state in
 * globals such as dialog_level, insert_status and critical_key_list, so nested dialogs are closed
 * innermost first. The last tests write text through a dialog and check its position and where it
 * is cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tui/screen_fixture.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/keys.h"

namespace {

const unsigned outer_keys[] = {key_esc, key_enter};
const unsigned inner_keys[] = {key_tab};

// Boots before init_tcua and switches the opening animation off, so that a dialog appears without
// sleeps. A test that wants the animation must set exploding_boxes after this call.
fake::Script& start(int help_line = 0)
{
    fake::Script& s = fake::boot();
    init_tcua(0, help_line);
    exploding_boxes = 0;
    return s;
}

// At the default y the frame covers rows 8 to 14 and columns 19 to 58. Nested dialogs pass 2 and
// cover rows 2 to 8, so they overlap the top row of the outer one.
Dialog open_dialog(const unsigned* keys, int count, int y = 8)
{
    return create_dialog(y, 19, 7, 40, "|T|est", keys, count);
}

// The title has four visible characters, so it starts at 19 + (40 - 4) / 2 = 37, with the marked T
// in the highlight colour. The shadow is looked for on row 15, one below the frame. The pattern
// drawn beforehand makes a cell that was not restored show up.
TEST(Dialog, DrawsAFramedShadowedPanelAndRestoresTheScreen)
{
    start();
    const auto before = tui_test::fill_pattern();
    Dialog d = open_dialog(outer_keys, 2);
    EXPECT_EQ(fake::ch(8, 19), 0xDA);
    EXPECT_EQ(fake::ch(14, 58), 0xBC);
    EXPECT_EQ(fake::text(8, 37, 4), "Test");
    EXPECT_EQ(fake::attr(8, 37), color_data.menu_highlight_color);
    EXPECT_EQ(fake::attr(8, 38), color_data.menu_border_color);
    EXPECT_EQ(fake::attr(9, 20), color_data.menu_text_color);
    EXPECT_EQ(fake::attr(15, 58), color_data.shadow_color);
    EXPECT_EQ(dialog_level, 1);
    remove_dialog(d);
    EXPECT_EQ(dialog_level, 0);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Dialog, AnimatesWhenExplodingBoxesIsOn)
{
    fake::Script& s = start();
    exploding_boxes = 1;
    remove_dialog(open_dialog(outer_keys, 2));
    EXPECT_EQ(s.sleeps, (std::vector<unsigned>{10, 10}));  // 7 rows: boxes of 3 and 5 rows
}

// A cursor shape holds the first scan line in its high byte and the last in its low byte: 0x0607
// is the thin insert cursor, 0x0007 the full block for overtype. Closing a nested dialog leaves
// the shape that fits the current insert_status, not the one from when it opened; closing the
// outermost puts back the exact earlier value.
TEST(Dialog, OutermostStartsInTheDefaultModeNestedKeepsItsParents)
{
    start();
    insert_status = 0;  // left over from an earlier dialog
    my_setcursor(0x0D0E);
    Dialog outer = open_dialog(outer_keys, 2);
    EXPECT_EQ(insert_status, 1);
    EXPECT_EQ(my_getcursor(), 0x0607u);

    insert_status = 0;  // the user switches to overtype
    Dialog inner = open_dialog(inner_keys, 1, 2);
    EXPECT_EQ(dialog_level, 2);
    EXPECT_EQ(insert_status, 0);
    EXPECT_EQ(my_getcursor(), 0x0007u);
    remove_dialog(inner);
    EXPECT_EQ(insert_status, 0);  // the change stays in force
    EXPECT_EQ(my_getcursor(), 0x0007u);
    remove_dialog(outer);
    EXPECT_EQ(my_getcursor(), 0x0D0Eu);  // exactly what was there before

    // The outermost dialog takes its mode from default_insert_mode, so the 1 set here must be
    // replaced by 0 on opening.
    default_insert_mode = 0;
    insert_status = 1;
    remove_dialog(open_dialog(outer_keys, 2));
    EXPECT_EQ(insert_status, 0);
}

TEST(Dialog, MonochromeCursorShapes)
{
    fake::boot({}, pc::Adapter::mono);
    init_tcua(2, 0);
    exploding_boxes = 0;
    Dialog d = open_dialog(outer_keys, 2);
    EXPECT_EQ(my_getcursor(), 0x0B0Cu);
    insert_status = 0;
    Dialog inner = open_dialog(inner_keys, 1, 2);
    EXPECT_EQ(my_getcursor(), 0x000Cu);
    remove_dialog(inner);
    remove_dialog(d);
}

// The exception to deriving the shape from insert_status: 0x2000 has the bit that hides the
// cursor, and this must survive the inner dialog, which shows its own cursor while open.
TEST(Dialog, ClosingANestedDialogKeepsAHiddenCursorHidden)
{
    start();
    Dialog outer = open_dialog(outer_keys, 2);
    my_setcursor(0x2000);  // the outer dialog's code hid the cursor
    Dialog inner = open_dialog(inner_keys, 1, 2);
    EXPECT_EQ(my_getcursor(), 0x0607u);
    remove_dialog(inner);
    EXPECT_EQ(my_getcursor(), 0x2000u);
    remove_dialog(outer);
}

TEST(Dialog, ClosingRestoresTheCursorPosition)
{
    start();
    my_gotoyx(3, 4);
    Dialog d = open_dialog(outer_keys, 2);
    my_gotoyx(10, 30);
    remove_dialog(d);
    EXPECT_EQ(my_wherey(), 3);
    EXPECT_EQ(my_wherex(), 4);
}

// The installed list is a copy, so its address differs from outer_keys. The inner list replaces it
// and is not added to it: Enter is no member while the inner dialog is open. is_member returns a
// position counted from 1, hence 2 for Enter, and 0 when the key is absent.
TEST(Dialog, InstallsItsKeyListAndReinstatesTheEnclosingOne)
{
    start();
    Dialog outer = open_dialog(outer_keys, 2);
    unsigned* outer_list = critical_key_list;
    ASSERT_NE(outer_list, nullptr);
    EXPECT_NE(outer_list, outer_keys);
    EXPECT_EQ(critical_key_count, 2);
    EXPECT_EQ(is_member(key_enter, critical_key_list, critical_key_count), 2);

    Dialog inner = open_dialog(inner_keys, 1, 2);
    EXPECT_EQ(critical_key_count, 1);
    EXPECT_EQ(is_member(key_enter, critical_key_list, critical_key_count), 0);
    EXPECT_EQ(is_member(key_tab, critical_key_list, critical_key_count), 1);
    remove_dialog(inner);
    EXPECT_EQ(critical_key_list, outer_list);
    EXPECT_EQ(critical_key_count, 2);

    remove_dialog(outer);
    EXPECT_EQ(critical_key_list, nullptr);
    EXPECT_EQ(critical_key_count, 0);
}

// The text written while the dialog is open stands for a field's key summary; closing must bring
// the earlier row back.
TEST(Dialog, SavesTheHelpLineWhenTheLibraryOwnsIt)
{
    start(1);
    put_text(24, 0, "F1 Help", 0x7F, 0x70);
    const std::string help = fake::row(24);
    Dialog d = open_dialog(outer_keys, 2);
    put_text(24, 0, "field keys", 0x7F, 0x70);
    remove_dialog(d);
    EXPECT_EQ(fake::row(24), help);
}

// With no help line nothing is saved, so text written to row 24 outlives the dialog.
TEST(Dialog, LeavesRowTwentyFourAloneWithoutAHelpLine)
{
    start(0);
    Dialog d = open_dialog(outer_keys, 2);
    EXPECT_EQ(d->save_line, nullptr);
    put_text(24, 0, "field keys", 0x7F, 0x70);
    remove_dialog(d);
    EXPECT_EQ(fake::text(24, 0, 10), "field keys");
}

// Offset 1, 1 is the first cell inside the frame, row 9 and column 20. The right limit of
// center_dialog is exclusive: 1 to 39 gives 38 columns, and "abcd" starts at 20 + (38 - 4) / 2 =
// 37. printf_dialog returns the formatted length with its bars, 6 for "007|x|", though four cells
// are drawn.
TEST(DialogText, PositionsCountFromTheFrame)
{
    start();
    Dialog d = open_dialog(outer_keys, 2);
    put_dialog(d, 1, 1, "|N|ame");
    EXPECT_EQ(fake::text(9, 20, 4), "Name");
    EXPECT_EQ(fake::attr(9, 20), color_data.menu_bold_color);
    EXPECT_EQ(fake::attr(9, 21), color_data.menu_text_color);
    center_dialog(d, 2, 1, 39, "abcd");  // 38 columns from 20: starts at 37
    EXPECT_EQ(fake::text(10, 36, 6), " abcd ");
    EXPECT_EQ(printf_dialog(d, 3, 2, "%03d|%s|", 7, "x"), 6);
    EXPECT_EQ(fake::text(11, 21, 5), "007x ");
    EXPECT_EQ(fake::attr(11, 24), color_data.menu_bold_color);
    remove_dialog(d);
}

// The cut is made on the formatted text with its markers, to right - left characters. The return
// value is still the full length before the cut. A right limit at or below the left one draws
// nothing.
TEST(DialogText, PrintfCenterCutsToTheColumns)
{
    struct Case {
        const char* text;
        int left, right;
        const char* shown;  // from column left of the dialog
    };
    const Case cases[] = {
        {"0123456789012345678901234567890123456789012345", 1, 39, "01234567890123456789012345678901234567"},
        {"|ABC|", 1, 4, "AB"},  // markers count: "|AB" is left, two visible, centred in 3
        {"abcdef", 5, 5, ""},
        {"abcdef", 5, 3, ""},
    };
    for (const Case& c : cases) {
        start();
        Dialog d = open_dialog(outer_keys, 2);
        const std::string line_before = fake::text(10, 20, 38);
        EXPECT_EQ(printf_center_dialog(d, 2, c.left, c.right, "%s", c.text), int(std::string(c.text).size()));
        const std::string line = fake::text(10, 20, 38);
        // Spaces are dropped so that the comparison covers which characters survive the cut, not
        // where they were centred.
        std::string visible;
        for (char ch : line)
            if (ch != ' ')
                visible += ch;
        EXPECT_EQ(visible, c.shown) << c.text;
        if (!*c.shown) {
            EXPECT_EQ(line, line_before);
        }
        remove_dialog(d);
    }
}

// A result of 300 characters is held to 255, and that is also the value returned. The plain call
// then runs from column 20 to the screen edge, 60 cells, across the frame; the centred one stops
// within its 38 columns and leaves both sides of the frame intact.
TEST(DialogText, LongResultsStayInsideTheBuffer)
{
    start();
    Dialog d = open_dialog(outer_keys, 2);
    const std::string wide(300, 'w');
    EXPECT_EQ(printf_dialog(d, 1, 1, "%s", wide.c_str()), 255);
    EXPECT_EQ(fake::text(9, 20, 60), std::string(60, 'w'));
    EXPECT_EQ(fake::ch(10, 0), ' ');  // cut at the right edge, not wrapped
    EXPECT_EQ(printf_center_dialog(d, 3, 1, 39, "%s", wide.c_str()), 255);
    EXPECT_EQ(fake::text(11, 20, 38), std::string(38, 'w'));
    EXPECT_EQ(fake::ch(11, 19), 0xB3);
    EXPECT_EQ(fake::ch(11, 58), 0xBA);
    remove_dialog(d);
}

}  // namespace
