/*
 * Sends scripted mouse events to widgets and panels and checks what they do with a press on,
 * beside and at the edge of their area. Events are queued before a given key of the script, and a
 * run ends either by the mouse or by a fallback key, so the number of keys read tells which it
 * was. A widget handles a press on itself, while one outside it ends the focus with key_mouse for
 * the dialog to act on. The mouse has to be plugged in before the widget runs, or no event
 * arrives.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tui/mouse_fixture.h"
#include "tests/tui/owned_history.h"
#include "tests/tui/widget_fixture.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/keys.h"
#include "tui/list.h"
#include "tui/mouse.h"
#include "tui/radio.h"
#include "tui/stdpanel/confirm.h"
#include "tui/string.h"

namespace {

using mouse_test::add;
using mouse_test::click;
using mouse_test::press;
using mouse_test::wheel;

const unsigned dialog_keys[] = {key_esc, key_tab, key_enter};

// The test dialog's frame at (2, 5), 20 rows by 60 columns.
Dialog open_dialog()
{
    return create_dialog(2, 5, 20, 60, "", dialog_keys, 3);
}

// "OK<ENTER>" at screen row 5, columns 15 to 23.
constexpr int button_row = 5, button_col = 15, button_length = 9;

// What one focus of the button came to: the key it returned, the mouse event it stored and how
// many scripted keys were used. Zero keys read means that the mouse ended it.
struct Pressed {
    unsigned key;
    pc::MouseEvent event;
    std::size_t keys_read;
};

// All events are placed before key 0, so they come ahead of Esc. Esc is there to end the focus
// when the button ignores them.
Pressed run_button(const std::vector<pc::MouseEvent>& events, bool mouse = true)
{
    fake::Script& s = tui_test::start({key_esc});
    if (mouse)
        mouse_test::plug_in();
    for (const pc::MouseEvent& e : events)
        add(s, 0, e);
    Dialog d = open_dialog();
    Button b = create_button(d, 3, 10, "OK|<ENTER>|");
    const unsigned key = dialog_button(b);
    // Copied while the button still exists, because the event is stored inside it.
    const Pressed p{key, b->click.event, s.next};
    remove_button(b);
    remove_dialog(d);
    return p;
}

// Tries the first and last cell of the face, columns 15 and 23. Both must give Space without
// touching the scripted Esc.
TEST(MouseButton, APressOnItsFacePressesItAsSpaceDoes)
{
    for (int column : {button_col, button_col + button_length - 1}) {
        const Pressed p = run_button({press(button_row, column)});
        EXPECT_EQ(p.key, key_space) << column;
        EXPECT_EQ(p.keys_read, 0u) << column;
    }
}

// Takes the nearest cells on the four sides, where an edge wrong by one would show. The button
// returns key_mouse and keeps the event's row and column, from which the dialog can find what was
// pressed.
TEST(MouseButton, APressOneCellOffItsFaceIsLeftToTheDialog)
{
    const int off[][2] = {{button_row, button_col - 1},
                          {button_row, button_col + button_length},  // the shadow beside it
                          {button_row - 1, button_col},
                          {button_row + 1, button_col + 1}};  // the shadow below
    for (const auto& cell : off) {
        const Pressed p = run_button({press(cell[0], cell[1])});
        EXPECT_EQ(p.key, key_mouse) << cell[0] << "," << cell[1];
        EXPECT_EQ(p.event.row, cell[0]);
        EXPECT_EQ(p.event.column, cell[1]);
        EXPECT_EQ(p.keys_read, 0u);
    }
}

// The four events all lie on the face, so it is their kind or button number that makes the widget
// pass over them. The focus goes on until it reads Esc, the one key used.
TEST(MouseButton, ReleasesOtherButtonsAndTheWheelDoNothing)
{
    const Pressed p = run_button({mouse_test::release(button_row, button_col), press(button_row, button_col, 0, 1),
                                  press(button_row, button_col, 0, 2), wheel(1, button_row, button_col)});
    EXPECT_EQ(p.key, key_esc);
    EXPECT_EQ(p.keys_read, 1u);
}

// The event is queued just as in the other tests, but plug_in is not called, so the press must not
// reach the button and Esc ends the focus.
TEST(MouseButton, WithoutAMouseClicksNeverCome)
{
    const Pressed p = run_button({press(button_row, button_col)}, false);
    EXPECT_EQ(p.key, key_esc);
}

// A list of 20 entries in 5 rows, its dialog at (2, 5), its side line at
// dialog column 3: the first text cell at screen (4, 9), 12 text columns.
constexpr int list_top = 4, text_col = 9, list_rows = 5, list_width = 14;

// Entry texts with the pointers create_list needs. The pointers are collected in a second loop,
// after the vector has stopped growing, and stay good as long as this object lives.
struct Entries {
    std::vector<std::string> texts;
    std::vector<const char*> ptrs;
    explicit Entries(int n)
    {
        for (int i = 1; i <= n; ++i) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "Entry %02d", i);
            texts.emplace_back(buf);
        }
        for (const std::string& t : texts)
            ptrs.push_back(t.c_str());
    }
};

struct Listed {
    unsigned key;
    int start;
    int selected;
    std::size_t keys_read;
};

// start and selected are this function's own copies. The list changes them through the pointers it
// was given, so they are returned after the focus as its result. The entry count of 20 is written
// twice here and must stay the same in both places.
Listed run_list(fake::Script& s, int start = 1, int selected = 1)
{
    mouse_test::plug_in();
    const Entries e(20);
    Dialog d = open_dialog();
    List l = create_list(d, 2, 3, list_rows, list_width, e.ptrs.data(), 20, &start, &selected, nullptr);
    const unsigned key = dialog_list(l);
    remove_list(l);
    remove_dialog(d);
    return {key, start, selected, s.next};
}

// The view starts at entry 2, so the press three rows below the top selects 2 + 3 = 5. Starting
// anywhere but 1 shows that the offset is counted from the first visible entry. The view must not
// scroll, and the release that follows must do nothing.
TEST(MouseList, APressSelectsTheEntryUnderIt)
{
    fake::Script& s = tui_test::start({key_esc});
    click(s, 0, list_top + 3, text_col + 5);
    const Listed r = run_list(s, 2, 2);
    EXPECT_EQ(r.selected, 5);
    EXPECT_EQ(r.start, 2);
    EXPECT_EQ(r.key, key_esc);
}

// The side lines belong to the list, so it reaches from column 8 to 9 + 14 - 2 = 21, and from row
// 4 to row 8. The selection starts at 3, a value no press on the list's first or last row would
// give, so a press outside that still selected something would be seen.
TEST(MouseList, ItsEdgesFromBothSides)
{
    struct Case {
        int row;
        int column;
        bool on_the_list;
    };
    const Case cases[] = {
        {list_top, text_col - 1, true},                // the side line with the mark
        {list_top, text_col - 2, false},               // left of it
        {list_top, text_col + list_width - 2, true},   // the right side line
        {list_top, text_col + list_width - 1, false},  // right of it
        {list_top - 1, text_col, false},               // the row above
        {list_top + list_rows - 1, text_col, true},    // the last row
        {list_top + list_rows, text_col, false},       // the row below
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        add(s, 0, press(c.row, c.column));
        const Listed r = run_list(s, 1, 3);
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        if (c.on_the_list) {
            EXPECT_EQ(r.key, key_esc);
            EXPECT_EQ(r.selected, 1 + c.row - list_top);
        } else {
            EXPECT_EQ(r.key, key_mouse);
            EXPECT_EQ(r.selected, 3);
            EXPECT_EQ(r.keys_read, 0u);
        }
    }
}

// The first press comes at 1000 ms. A second one on the same entry up to 500 ms later counts as
// Enter, and at 1501 it no longer does. A quick press on another row is a click of its own and
// moves the selection there.
TEST(MouseList, ADoubleClickIsEnterAndASlowOneTwoClicks)
{
    struct Case {
        std::uint64_t second_ms;
        int second_row;
        unsigned key;
    };
    const Case cases[] = {
        {1500, list_top + 1, key_enter},  // 500 ms apart
        {1501, list_top + 1, key_esc},    // too slow
        {1100, list_top + 2, key_esc},    // another row
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        click(s, 0, list_top + 1, text_col, 1000);
        click(s, 0, c.second_row, text_col, c.second_ms);
        const Listed r = run_list(s);
        EXPECT_EQ(r.key, c.key) << c.second_ms;
        EXPECT_EQ(r.selected, 1 + c.second_row - list_top) << c.second_ms;
    }
}

// last carries the previous press from call to call, so the order of these lines matters. A
// completed pair is forgotten: the press at 1200 comes 100 ms after the one before it and still
// counts as a first press, which the one at 1300 then completes.
TEST(MouseList, AThirdQuickPressStartsANewPair)
{
    last_press last;
    EXPECT_FALSE(is_double_click(last, 1, 1000));
    EXPECT_TRUE(is_double_click(last, 1, 1100));
    EXPECT_FALSE(is_double_click(last, 1, 1200));
    EXPECT_TRUE(is_double_click(last, 1, 1300));
    EXPECT_FALSE(is_double_click(last, 2, 1350));  // another entry
    EXPECT_FALSE(is_double_click(last, 2, 900));   // a clock gone back is no double click
}

// With 20 entries in five rows the view can start no later than 20 - 5 + 1 = 16. The selection
// moves only when the view leaves it behind: scrolling up from 16 shows entries 15 to 19, which
// pulls selection 20 back to 19, while from 15 the view becomes 14 to 18 and 16 stays.
TEST(MouseList, TheWheelScrollsARowANotchWithinItsEnds)
{
    struct Case {
        int start;
        int selected;
        int step;
        int new_start;
        int new_selected;
    };
    const Case cases[] = {
        {1, 1, -1, 1, 1},     // at the top: nothing
        {1, 1, 1, 2, 2},      // the selection stays in view
        {1, 3, 1, 2, 3},      // and is kept where it can be
        {16, 20, 1, 16, 20},  // at the bottom: nothing
        {16, 20, -1, 15, 19}, {15, 16, -1, 14, 16},
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        add(s, 0, wheel(c.step));
        const Listed r = run_list(s, c.start, c.selected);
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.step));
        EXPECT_EQ(r.start, c.new_start);
        EXPECT_EQ(r.selected, c.new_selected);
        EXPECT_EQ(r.key, key_esc);
    }
}

// "( ) |N|one" ... in a set at dialog (2, 3): the first mark's "(" at
// screen (4, 8), its label from column 12.
const Radio radios[] = {{1, 1, "|N|one"}, {2, 1, "|T|one"}, {3, 1, "Tone / Tone |S|quelch"}};

// The bars around a letter are not shown, so the third label is 19 characters long and ends at
// column 12 + 18 = 30. One cell further is already off the set. The selection starts at 2, which
// must survive each press outside.
TEST(MouseRadio, APressOnAMarkOrLabelSelectsItAndOffTheSetLeaves)
{
    struct Case {
        int row;
        int column;
        int selected;
        unsigned key;
    };
    const Case cases[] = {
        {4, 8, 1, key_esc},                                                      // the "(" of the first
        {6, 12 + 18, 3, key_esc},                                                // the last letter of the third label
        {6, 12 + 19, 2, key_mouse}, {5, 7, 2, key_mouse}, {7, 8, 2, key_mouse},  // below the last
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        mouse_test::plug_in();
        add(s, 0, press(c.row, c.column));
        Dialog d = open_dialog();
        int selected = 2;
        Radioset set = create_radioset(d, 2, 3, 3, 25, radios, 3, &selected);
        EXPECT_EQ(dialog_radioset(set), c.key) << c.row << "," << c.column;
        EXPECT_EQ(selected, c.selected) << c.row << "," << c.column;
        remove_radioset(set);
        remove_dialog(d);
    }
}

// A field of 10 cells at dialog (2, 2): screen (4, 7) to (4, 16).
TEST(MouseString, APressPutsTheCursorThereAndKeepsTheText)
{
    // The field's cells are columns 7 to 16. A press at column 9 puts the cursor before the third
    // character, so X makes "HEXLLO". A press at 16 is past the five characters, and the cursor
    // goes right after them. For presses off the field the text stays "HELLO", as the focus ends
    // before X is read.
    struct Case {
        int column;
        std::string text;
        unsigned key;
    };
    const Case cases[] = {
        {7, "XHELLO", key_esc},                             // the first cell
        {9, "HEXLLO", key_esc},   {16, "HELLOX", key_esc},  // past the text: after it
        {6, "HELLO", key_mouse},                            // left of the field
        {17, "HELLO", key_mouse},                           // right of it
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({'X', key_esc});
        mouse_test::plug_in();
        add(s, 0, press(4, c.column));
        Dialog d = open_dialog();
        // 20 characters, the limit passed to create_string, and the terminating zero.
        char buffer[21] = "HELLO";
        String str = create_string(d, 2, 2, 10, buffer, 20, nullptr, nullptr);
        EXPECT_EQ(dialog_string(str), c.key) << c.column;
        EXPECT_EQ(std::string(buffer), c.text) << c.column;
        remove_string(str);
        remove_dialog(d);
    }
}

// The mark beside the field takes columns 17 to 19, and a press there calls the down function
// once. It returns 0 and leaves the buffer alone, after which editing goes on until Esc. Column 20
// is off the widget.
TEST(MouseString, APressOnTheDownMarkIsDown)
{
    // Static, so that the lambda can reach it without a capture: a lambda with captures could not
    // be passed as a plain function pointer. It outlives each case and is therefore set to 0
    // before every run.
    static int down_calls;
    struct Case {
        int column;
        int calls;
        unsigned key;
    };
    const Case cases[] = {{17, 1, key_esc}, {19, 1, key_esc}, {20, 0, key_mouse}};
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_esc});
        mouse_test::plug_in();
        add(s, 0, press(4, c.column));
        Dialog d = open_dialog();
        char buffer[21] = "HELLO";
        down_calls = 0;
        String str = create_string(d, 2, 2, 10, buffer, 20, nullptr, [](char*, int, History*) {
            ++down_calls;
            return 0;
        });
        EXPECT_EQ(dialog_string(str), c.key) << c.column;
        EXPECT_EQ(down_calls, c.calls) << c.column;
        EXPECT_STREQ(buffer, "HELLO");
        remove_string(str);
        remove_dialog(d);
    }
}

// The press is queued before key 2, so it comes between X and Y. End and X first make "ABX", then
// the press on the field's first cell moves the cursor to the front and Y makes "YABX".
TEST(MouseString, APressWhileEditingMovesTheCursor)
{
    fake::Script& s = tui_test::start({key_end, 'X', 'Y', key_esc});
    mouse_test::plug_in();
    add(s, 2, press(4, 7));
    Dialog d = open_dialog();
    char buffer[21] = "AB";
    String str = create_string(d, 2, 2, 10, buffer, 20, nullptr, nullptr);
    EXPECT_EQ(dialog_string(str), key_esc);
    EXPECT_EQ(std::string(buffer), "YABX");
    remove_string(str);
    remove_dialog(d);
}

// The confirmation at row 8: " Yes " at (11, 28), " No " at (11, 35).
TEST(MouseConfirm, AClickOnAButtonAnswersAndOneOffTheButtonsNothing)
{
    // Alt-Y answers 1, the same as a click on Yes, so the answer alone could not tell them apart.
    // keys_read does: 0 when the click answered, 1 when the panel passed over it and waited for
    // the key.
    struct Case {
        int row;
        int column;
        int answer;
        std::size_t keys_read;
    };
    const Case cases[] = {
        {11, 29, 1, 0},  // Yes
        {11, 36, 0, 0},  // No
        {0, 0, 1, 1},    // off the dialog: the key answers
        {11, 27, 1, 1},  // one left of Yes
    };
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start({key_alt_y});
        mouse_test::plug_in();
        click(s, 0, c.row, c.column);
        EXPECT_EQ(confirmation_panel(8, "Delete it?"), c.answer) << c.row << "," << c.column;
        EXPECT_EQ(s.next, c.keys_read) << c.row << "," << c.column;
    }
}

// Three entries: the panel at (7, 21), the list's text from (8, 23), OK at
// (12, 22) to (12, 30), Cancel from column 33.
TEST(MouseHistory, AClickOnAnEntryThenOnOkCopiesItAndCancelCopiesNothing)
{
    // No key is scripted, so the panel has to finish by clicks alone. The entries stand newest
    // first, C, B and A on rows 8 to 10, and a click on row 9 picks B. Columns 22 and 30 are the
    // two ends of OK. Cancel returns 0 and must leave "old" in the field even though an entry was
    // picked.
    struct Case {
        int button_column;
        const char* field;
        int copied;
    };
    const Case cases[] = {{22, "B", 1}, {30, "B", 1}, {33, "old", 0}};
    for (const Case& c : cases) {
        fake::Script& s = tui_test::start();
        mouse_test::plug_in();
        tui_test::OwnedHistory history;
        for (const char* t : {"A", "B", "C"})
            add_history(&history, t);  // C is the newest, first
        click(s, 0, 9, 25);            // B
        click(s, 0, 12, c.button_column);
        char field[11] = "old";
        EXPECT_EQ(history_panel(field, 10, &history), c.copied) << c.button_column;
        EXPECT_STREQ(field, c.field) << c.button_column;
        EXPECT_EQ(s.next, 0u);
    }
}

// Unlike a widget, which hands a press outside itself to its dialog, the panel drops these clicks
// and stays open. Enter is then the one key read and accepts the entry, which gives 1.
TEST(MouseHistory, ClicksBesideTheButtonsDoNothing)
{
    fake::Script& s = tui_test::start({key_enter});
    mouse_test::plug_in();
    tui_test::OwnedHistory history;
    add_history(&history, "A");
    click(s, 0, 12, 21);  // left of OK
    click(s, 0, 12, 31);  // its shadow
    char field[11] = "old";
    EXPECT_EQ(history_panel(field, 10, &history), 1);
    EXPECT_EQ(s.next, 1u);
}

}  // namespace
