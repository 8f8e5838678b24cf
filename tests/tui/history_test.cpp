#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/fake_pc.h"
#include "tests/support/typing.h"
#include "tests/tui/help_recorder.h"
#include "tests/tui/owned_history.h"
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/string.h"
#include "tui/window.h"

namespace {

using tui_test::OwnedHistory;

TEST(History, NewestFirstAndNoRepeatOfTheNewest)
{
    // A new text is compared with the newest entry alone: A, A leaves one entry, but A, B, A keeps
    // three. max_strlen is the length of the longest entry and does not shrink when a shorter one
    // follows, as LONGER.CHN and X show with 10.
    struct Case {
        std::vector<const char*> added;
        std::vector<std::string> entries;
        int max_strlen;
    };
    const Case cases[] = {
        {{"A.CHN"}, {"A.CHN"}, 5},
        {{"A.CHN", "A.CHN"}, {"A.CHN"}, 5},
        {{"A", "B", "A"}, {"A", "B", "A"}, 1},
        {{"a", "A"}, {"A", "a"}, 1},  // case counts
        {{"LONGER.CHN", "X"}, {"X", "LONGER.CHN"}, 10},
        {{""}, {""}, 0},
    };
    for (const Case& c : cases) {
        fake::boot();
        OwnedHistory h;
        for (const char* text : c.added)
            add_history(&h, text);
        EXPECT_EQ(h.entries(), c.entries);
        EXPECT_EQ(h.max_strlen, c.max_strlen);
    }
}

TEST(History, KeepsItsOwnCopies)
{
    fake::boot();
    OwnedHistory h;
    char text[] = "FIRST";
    add_history(&h, text);
    // Changing the caller's buffer afterwards tells whether the history stored the pointer or the
    // characters.
    text[0] = 'X';
    EXPECT_EQ(h.entries(), std::vector<std::string>{"FIRST"});
}

// A history of the given entries, the first the newest.
void fill(OwnedHistory& h, const std::vector<std::string>& newest_first)
{
    // add_history puts each text in front, so the entries go in from the oldest to the newest. Two
    // equal neighbours would end up as one entry.
    for (auto it = newest_first.rbegin(); it != newest_first.rend(); ++it)
        add_history(&h, it->c_str());
}

fake::Script& start(const fake::Keys& keys)
{
    // init_tcua has to follow the boot: until it runs, a freshly booted machine has no screen
    // pointer and drawing does nothing.
    fake::Script& s = fake::boot();
    s.keys = keys.codes;
    init_tcua(0, 0);
    exploding_boxes = 0;
    return s;
}

TEST(HistoryPanel, SizeFollowsTheEntries)
{
    struct Case {
        std::vector<std::string> entries;
        int top, left, bottom, right;  // frame corners on the screen
    };
    const std::vector<std::string> twenty(20, "NAME.CHN");
    std::vector<std::string> distinct;
    for (int i = 0; i < 20; ++i)
        distinct.push_back("F" + std::to_string(i) + ".CHN");
    const Case cases[] = {
        {{}, 8, 21, 13, 55},                      // 1 row, at least 32 wide
        {{"0123456789"}, 8, 21, 13, 55},          // 10 characters: still 32
        {distinct, 2, 21, 20, 55},                // 20 entries: 14 rows, 19 high
        {{std::string(40, 'x')}, 8, 17, 13, 60},  // 41 wide
        {{std::string(70, 'x')}, 8, 4, 13, 72},   // at most 66 wide
    };
    for (const Case& c : cases) {
        fake::Script& s = start(fake::Keys().press({key_esc}));
        OwnedHistory h;
        fill(h, c.entries);
        char field[9] = "OLD";
        EXPECT_EQ(history_panel(field, 8, &h), 0);
        const fake::Snapshot& shot = s.snapshots.at(0);
        EXPECT_EQ(shot.ch(c.top, c.left), 0xDA) << c.entries.size();
        EXPECT_EQ(shot.ch(c.bottom, c.right), 0xBC) << c.entries.size();
        EXPECT_NE(shot.row(c.top).find("HISTORY"), std::string::npos);
        EXPECT_STREQ(field, "OLD");
    }
}

TEST(HistoryPanel, ShowsTheEntriesNewestFirstWithTheButtons)
{
    fake::Script& s = start(fake::Keys().press({key_esc}));
    OwnedHistory h;
    fill(h, {"B.CHN", "A.CHN"});
    char field[13] = "";
    history_panel(field, 12, &h);
    const fake::Snapshot& shot = s.snapshots.at(0);
    // Dialog at (8, 21), 7 rows by 35; the list from dialog row 1, column 1.
    EXPECT_EQ(shot.row(9).substr(22, 8), "\x10"
                                         "B.CHN  ");
    EXPECT_EQ(shot.row(10).substr(22, 8), "\xB3"
                                          "A.CHN  ");
    EXPECT_EQ(shot.row(12).substr(22, 9), "OK<ENTER>");
    EXPECT_EQ(shot.row(12).substr(33, 11), "Cancel<ESC>");
    EXPECT_EQ(shot.row(12).substr(46, 8), "Help<F1>");
    EXPECT_EQ(shot.cursor_row, 9);
    EXPECT_EQ(shot.cursor_column, 23);
}

TEST(HistoryPanel, CopiesTheChosenEntryOnlyOnEnter)
{
    // Tab goes round from the list to OK, Cancel, Help and back; Shift-Tab goes the other way.
    // Left and Right go round the three buttons only. So Shift-Tab, Right, Right passes Help and
    // OK and ends on Cancel, and Tab, Left, Left passes OK and Help to end there too.
    struct Case {
        const char* name;
        fake::Keys keys;
        int result;
        const char* field;
    };
    const Case cases[] = {
        {"Enter copies the selected entry", fake::Keys().press({key_down, key_enter}), 1, "SECOND.CHN"},
        {"keypad Enter too", fake::Keys().press({key_keypad_enter}), 1, "FIRST.CHN"},
        {"Esc copies nothing", fake::Keys().press({key_down, key_esc}), 0, "OLD"},
        {"OK pressed", fake::Keys().press({key_down, key_tab, key_space}), 1, "SECOND.CHN"},
        {"Cancel pressed", fake::Keys().press({key_tab, key_tab, key_space}), 0, "OLD"},
        {"Help pressed stays", fake::Keys().press({key_shift_tab, key_space, key_esc}), 0, "OLD"},
        {"the arrows cycle the buttons", fake::Keys().press({key_shift_tab, key_right, key_right, key_space}), 0,
         "OLD"},
        {"Left from OK goes to Help", fake::Keys().press({key_tab, key_left, key_left, key_space}), 0, "OLD"},
        {"Tab from Help to the list", fake::Keys().press({key_shift_tab, key_tab, key_end, key_enter}), 1,
         "THIRD-IS-LONGER"},
        {"the copy is cut to the field", fake::Keys().press({key_end, key_enter}), 1, "THIRD-IS-LONGER"},
    };
    for (const Case& c : cases) {
        start(c.keys);
        OwnedHistory h;
        fill(h, {"FIRST.CHN", "SECOND.CHN", "THIRD-IS-LONGER-THAN-THE-FIELD"});
        // Room for the 15 characters passed as the limit and the terminator; the third entry is
        // longer and is copied only as far as THIRD-IS-LONGER.
        char field[16] = "OLD";
        EXPECT_EQ(history_panel(field, 15, &h), c.result) << c.name;
        EXPECT_STREQ(field, c.field) << c.name;
    }
}

TEST(HistoryPanel, HelpOpensTheFrontChapterAndTheFocusStays)
{
    // F1 in the list, then Space on Help (screen column 46).
    fake::Script& s = start(fake::Keys().press({key_f1, key_shift_tab, key_space, key_esc}));
    tui_test::record_help_calls();
    OwnedHistory h;
    fill(h, {"B.CHN", "A.CHN"});
    char field[13] = "OLD";
    EXPECT_EQ(history_panel(field, 12, &h), 0);
    // Snapshot 1 was taken after the help from F1 had returned, snapshot 3 after the help from the
    // button.
    ASSERT_EQ(s.snapshots.size(), 4u);
    ASSERT_EQ(tui_test::help_calls.size(), 2u);
    for (const tui_test::HelpCall& call : tui_test::help_calls) {
        EXPECT_EQ(call.link, "");
        EXPECT_EQ(call.screen.row(12).substr(46, 9), " Help<F1>");  // pushed
    }
    EXPECT_EQ(s.snapshots[1].cells, s.snapshots[0].cells);
    EXPECT_EQ(s.snapshots[1].cursor_row, 9);
    // Released, the button starts at column 46 with its shadow 0xDC behind it. Pushed, it is drawn
    // one column further right and covers the shadow.
    EXPECT_EQ(s.snapshots[3].row(12).substr(46, 9), "Help<F1>\xDC");
    EXPECT_EQ(s.snapshots[3].cursor_column, 46);
    EXPECT_STREQ(field, "OLD");
}

TEST(HistoryPanel, EmptyHistoryFromAStringField)
{
    const unsigned keys[] = {key_enter, key_esc};
    // End comes first so that the typed x is added to the old text instead of replacing it. Down
    // opens the panel, the first Enter closes it with nothing to copy, and the last Enter ends the
    // field.
    fake::Script& s = start(fake::Keys().press({key_end, key_down, key_enter}).type("x").press({key_enter}));
    OwnedHistory h;
    char field[21] = "OLD.CHN";
    Dialog d = create_dialog(5, 10, 5, 60, "", keys, 2);
    String str = create_string(d, 2, 2, 20, field, 20, &h, history_panel);
    EXPECT_EQ(dialog_string(str), key_enter);
    EXPECT_STREQ(field, "OLD.CHNx");  // the field went on with its text
    EXPECT_EQ(s.snapshots.at(2).row(9).substr(23, 16), "(none available)");
    EXPECT_EQ(s.snapshots.at(3).row(7).substr(12, 20), "OLD.CHN\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0");
    remove_string(str);
    remove_dialog(d);
}

TEST(HistoryPanel, ChosenEntryRestartsTheField)
{
    const unsigned keys[] = {key_enter, key_esc};
    // Down opens the panel and Enter takes A.CHN. N is then typed into the field as if it had just
    // got the focus, and the last Enter ends it.
    fake::Script& s = start(fake::Keys().press({key_down, key_enter}).type("N").press({key_enter}));
    OwnedHistory h;
    fill(h, {"A.CHN"});
    char field[21] = "OLD.CHN";
    Dialog d = create_dialog(5, 10, 5, 60, "", keys, 2);
    String str = create_string(d, 2, 2, 20, field, 20, &h, history_panel);
    EXPECT_EQ(dialog_string(str), key_enter);
    EXPECT_EQ(s.snapshots.at(2).row(7).substr(12, 20), "A.CHN" + std::string(15, ' '));  // focused again
    EXPECT_STREQ(field, "N");  // so a typed character replaces it
    remove_string(str);
    remove_dialog(d);
}

}  // namespace
