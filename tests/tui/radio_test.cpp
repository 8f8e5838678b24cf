/*
 * Runs the radio button widget on a fake PC with scripted keys and checks it through the text
 * screen, the returned key and the caller's selection variable. A typical test starts a script,
 * opens a dialog, opens the set inside it, and removes the set before the dialog. The screen is
 * read in two ways: a snapshot in the script shows it while the widget waited for a key, and the
 * fake:: readers show it as it is now.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/radio.h"
#include "tui/testing.h"

namespace {

using tui_test::attr_map;
using tui_test::start;

// key_up is critical here although it also moves the selection, so one case below can check that a
// key does both. key_down is left out and only moves.
const unsigned dialog_keys[] = {key_esc, key_tab, key_alt_t, key_up};
// Row and column count from 1, and the bars enclose the highlighted letter without taking a cell.
// The longest label therefore needs 4 + 19 = 23 cells, exactly the width that open_set passes.
const Radio ctcss[] = {{1, 1, "|N|one"}, {2, 1, "|T|one"}, {3, 1, "Tone / Tone |S|quelch"}};

// The set at (2, 3) of a dialog at (6, 10): screen row 8, column 13.
constexpr int top = 8;
constexpr int left = 13;

Dialog open_dialog()
{
    return create_dialog(6, 10, 10, 50, "Radio", dialog_keys, int(std::size(dialog_keys)));
}

// dialog_radioset gets no pointer of its own and changes the selection through this one, so the
// variable behind it must outlive the set.
Radioset open_set(Dialog d, int* selected)
{
    return create_radioset(d, 2, 3, 3, 23, ctcss, 3, selected);
}

TEST(Radioset, CreateClearsItsAreaAndDrawsTheButtonsAtRest)
{
    start();
    const auto before = tui_test::fill_pattern();
    Dialog d = open_dialog();
    int selected = 2;
    Radioset set = open_set(d, &selected);
    EXPECT_EQ(fake::text(top, left, 23), "( ) None" + std::string(15, ' '));
    EXPECT_EQ(fake::text(top + 1, left, 23), "(\x07) Tone" + std::string(15, ' '));
    EXPECT_EQ(fake::text(top + 2, left, 23), "( ) Tone / Tone Squelch");
    const unsigned char rest = color_data.not_select_color;
    const unsigned char bold = color_data.checkbox_bold_color;
    // Offset 4 is the first label letter, after "( ) ". Only the chosen button also has its mark
    // at offset 1 in bold, and the S of Squelch falls at 4 + 12 = 16.
    EXPECT_EQ(attr_map(top, left, 23, rest, bold), "aaaabaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(attr_map(top + 1, left, 23, rest, bold), "abaabaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(attr_map(top + 2, left, 23, rest, bold), "aaaaaaaaaaaaaaaabaaaaaa");
    EXPECT_EQ(fake::attr(top, left + 23), color_data.menu_text_color);  // the dialog's own cell
    remove_radioset(set);
    remove_dialog(d);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Radioset, PutRadiosetPlacesMarksAndLabelsFromTheRelativeColumns)
{
    start();
    const Radio two[] = {{1, 1, "A"}, {2, 6, "B"}};
    // Positions in the table are relative and start at 1, so {2, 6} drawn from (3, 20) lands on
    // row 3 + 1 = 4 and column 20 + 5 = 25.
    put_radioset(3, 20, two, 2, 2);
    EXPECT_EQ(fake::text(3, 20, 5), "( ) A");
    EXPECT_EQ(fake::text(4, 25, 5), "(\x07) B");
    EXPECT_EQ(fake::ch(4, 24), ' ');
}

TEST(Radioset, TheFocusedButtonIsInTheSelectColourWithTheCursorInItsMark)
{
    fake::Script& s = start({key_esc});
    Dialog d = open_dialog();
    int selected = 3;
    Radioset set = open_set(d, &selected);
    EXPECT_EQ(dialog_radioset(set), key_esc);
    // Taken while the set waited for Esc, so it still shows the focus; the live screen read
    // further down is the one after the return.
    const fake::Snapshot& shown = s.snapshots[0];
    EXPECT_EQ(shown.ch(top + 2, left + 1), 0x07);
    std::string map;
    for (int i = 0; i < 23; ++i) {
        const unsigned char a = shown.attr(top + 2, left + i);
        map += a == color_data.select_color ? 's' : a == color_data.checkbox_bold_color ? 'b' : '.';
    }
    // The focus colour replaces the bold of the mark at offset 1 but not that of the key letter at
    // offset 16.
    EXPECT_EQ(map, "sss.ssssssssssssbssssss");  // the gap before the label stays
    EXPECT_EQ(shown.attr(top, left), color_data.not_select_color);
    EXPECT_EQ(shown.cursor_row, top + 2);
    EXPECT_EQ(shown.cursor_column, left + 1);
    // Back at rest once it returns.
    EXPECT_EQ(fake::attr(top + 2, left), color_data.not_select_color);
    EXPECT_EQ(fake::attr(top + 2, left + 1), color_data.checkbox_bold_color);
    remove_radioset(set);
    remove_dialog(d);
}

TEST(Radioset, KeysMoveTheSelectionWithWrapAndCriticalKeysEndIt)
{
    struct Case {
        int selected;
        std::vector<std::uint16_t> keys;
        int result_selected;
        unsigned result_key;
    };
    // Selections run from 1 to 3 and wrap at both ends: from 2, two Spaces go to 3 and then 1.
    // Keys with no meaning for the set are swallowed, and the loop goes on to the next one.
    const Case cases[] = {
        {2, {key_space, key_esc}, 3, key_esc},
        {2, {key_space, key_space, key_esc}, 1, key_esc},
        {1, {key_up}, 3, key_up},  // acted on, then found critical
        {3, {key_down, key_esc}, 1, key_esc},
        {3, {key_grey_down, key_tab}, 1, key_tab},
        {1, {key_left, key_esc}, 3, key_esc},
        {1, {key_right, key_grey_right, key_esc}, 3, key_esc},
        {2, {0x1474 /* t */}, 2, key_alt_t},  // a letter reads as its Alt key
        {2, {0x2D78 /* x */, key_f1, key_enter, key_esc}, 2, key_esc},
        {0, {key_esc}, 1, key_esc},  // out of range: the first button
        {7, {key_space, key_esc}, 2, key_esc},
    };
    for (const Case& c : cases) {
        fake::Script& s = start();
        s.keys = c.keys;
        Dialog d = open_dialog();
        int selected = c.selected;
        Radioset set = open_set(d, &selected);
        EXPECT_EQ(dialog_radioset(set), c.result_key) << c.selected << " " << std::hex << c.keys[0];
        EXPECT_EQ(selected, c.result_selected) << c.selected << " " << std::hex << c.keys[0];
        // Every scripted key was read and none was asked for beyond it, so the set ended on the
        // last key of the case and not earlier.
        EXPECT_EQ(s.next, c.keys.size());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fake::ch(top + i, left + 1), i + 1 == c.result_selected ? 0x07 : ' ');
        remove_radioset(set);
        remove_dialog(d);
    }
}

TEST(Radioset, DialogRadiosetHelpRunsOnScreenCoordinates)
{
    fake::Script& s = start({key_space, key_esc});
    Dialog d = open_dialog();
    int selected = 1;
    // The position is taken from the screen and not from the open dialog: with the set at (2, 60),
    // the second button is on row 3 and its mark in column 61. Only the first two entries of the
    // table are used.
    EXPECT_EQ(dialog_radioset_help(2, 60, ctcss, 2, &selected), key_esc);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(s.snapshots[1].cursor_row, 3);
    EXPECT_EQ(s.snapshots[1].cursor_column, 61);
    EXPECT_EQ(fake::text(3, 60, 8), "(\x07) Tone");
    remove_dialog(d);
}

TEST(Radioset, WritesItsKeySummaryOnTheHelpLine)
{
    fake::Script& s = start({key_esc}, 1);
    Dialog d = open_dialog();
    int selected = 1;
    Radioset set = open_set(d, &selected);
    dialog_radioset(set);
    const std::string summary = "RADIO BUTTON: Next field<TAB>, Previous<ShftTAB>, Next selection<Spacebar> <\x18\x19>";
    // The summary has 79 characters, so one blank completes the row of 80. The colour changes
    // after the colon in column 12.
    EXPECT_EQ(s.snapshots[0].row(24), summary + ' ');
    EXPECT_EQ(s.snapshots[0].attr(24, 12), color_data.fkey_numbers_color);
    EXPECT_EQ(s.snapshots[0].attr(24, 13), color_data.fkey_labels_color);
    remove_radioset(set);
    remove_dialog(d);
}

TEST(Radioset, AllocationFailureNamesTheModule)
{
    fake::Script& s = start({key_enter});
    Dialog d = open_dialog();
    int selected = 1;
    // Armed once the dialog is open, so that the failure falls in creating the set. No set exists
    // afterwards, and only the dialog is removed.
    tcua_fail_allocation(1);
    EXPECT_THROW(open_set(d, &selected), fake::Halted);
    EXPECT_NE(s.console_text.find("Module: radio, Line: "), std::string::npos);
    remove_dialog(d);
}

TEST(Radioset, KeyStormKeepsOneSelectionAndTheScreenOutsideTheSet)
{
    fake::Script& s = start();
    const auto before = tui_test::fill_pattern();
    Dialog d = open_dialog();
    int selected = 1;
    Radioset set = open_set(d, &selected);
    // One set stays open for all runs, so this picture is the reference for each of them and the
    // selection carries over from one run to the next.
    auto drawn = tui_test::cells();
    unsigned key = 0;
    const int runs = tui_test::key_storm(
        s, tui_test::storm_keys(1234, 4000, {key_esc}),  // Esc ends the last run
        [&](int) { key = dialog_radioset(set); },
        [&](int) {
            EXPECT_TRUE(is_member(key, dialog_keys, int(std::size(dialog_keys)))) << std::hex << key;
            ASSERT_GE(selected, 1);
            ASSERT_LE(selected, 3);
            auto now = tui_test::cells();
            for (int i = 0; i < 3; ++i)  // the marks may move, nothing else
                for (int j : {0, 1}) {
                    // A cell is two bytes, character then attribute, in rows of 80. The first mark
                    // is at 2 * (8 * 80 + 13 + 1) = 1308, and its attribute at 1309. Both are
                    // copied from the reference so that the comparison skips them.
                    const int cell = 2 * ((top + i) * 80 + left + 1) + j;
                    now[cell] = drawn[cell];
                }
            EXPECT_EQ(now, drawn);
            EXPECT_EQ(fake::ch(top + selected - 1, left + 1), 0x07);
        });
    // Guards against a storm that hardly ever ends a run, in which case the checks above would
    // prove little.
    EXPECT_GT(runs, 100);
    remove_radioset(set);
    remove_dialog(d);
    EXPECT_EQ(tui_test::cells(), before);
}

}  // namespace
