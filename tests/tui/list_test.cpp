/*
 * Drives the list box through its whole life on the fake PC: it is created in a dialog, given the
 * focus with scripted keys, and removed before the dialog. A snapshot is kept at each key read, so
 * index 0 shows the screen before the first key took effect and the last one shows the final state
 * with the focus still on. The list writes its first visible entry and its selection, both counted
 * from 1, through pointers to the test's variables. A script must end with a key that the dialog
 * was given as critical, since that is what ends the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/halted.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/list.h"
#include "tui/testing.h"

namespace {

// The dialog's frame at (2, 5); the list's left side line at its row 3,
// column 3, so the first text cell is at screen (4, 9).
constexpr int dialog_y = 2;
constexpr int dialog_x = 5;
constexpr int list_y = 2;
constexpr int list_x = 3;
// Screen positions are the dialog's plus the list's: row 2 + 2 = 4, marks in column 5 + 3 = 8 and
// text from column 9.
constexpr int top_row = dialog_y + list_y;
constexpr int mark_col = dialog_x + list_x;
constexpr int text_col = mark_col + 1;

// Any of these ends a focus period and is what dialog_list returns.
const unsigned keys_of_dialog[] = {key_esc, key_tab, key_enter};

// Owns the entry texts and the pointer array that create_list takes. The pointers lead into texts,
// so the strings must not change once this is built, and a copy would still point to the strings
// of its source. The object must outlive the list that shows it.
struct Entries {
    std::vector<std::string> texts;
    std::vector<const char*> ptrs;
    explicit Entries(std::vector<std::string> t) : texts(std::move(t))
    {
        // The pointers are taken once the vector has its final size, as growing it could move the
        // strings and leave earlier pointers dangling.
        for (const std::string& s : texts)
            ptrs.push_back(s.c_str());
    }
    const char* const* list() const { return ptrs.data(); }
    int count() const { return int(ptrs.size()); }
};

// Numbers start at 1 like the list's positions, so entry 30 reads "Entry 030". The zero padding
// matters to the type-ahead tests: "Entry 15" can match nothing before "Entry 150".
Entries numbered(int n)
{
    std::vector<std::string> t;
    for (int i = 1; i <= n; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "Entry %03d", i);
        t.push_back(buf);
    }
    return Entries(t);
}

// Serves as both the starting position and the result. The defaults put the list at its first
// entry.
struct ListResult {
    int start = 1;
    int selected = 1;
    unsigned key = 0;
};

// Boots the fake PC and sets up the screen with exploding boxes turned off. Tests whose keys come
// from a table pass an empty list and fill s.keys afterwards, before the first read. The help line
// stays off unless a test asks for it.
fake::Script& start(std::initializer_list<std::uint16_t> keys, int help_line = 0)
{
    fake::Script& s = fake::boot(keys);
    init_tcua(0, help_line);
    exploding_boxes = 0;
    return s;
}

// One focus period of a list of rows x width in the test dialog.
ListResult run_list(const Entries& e, int rows, int width, ListResult r = {}, const char* text = nullptr,
                    const unsigned* keys = keys_of_dialog, int key_count = 3)
{
    // The dialog grows with the list, leaving room around it. The width counts the two side lines,
    // so 14 leaves 12 text columns. r is this function's own copy, and the list works on it by
    // pointer until remove_list, so it can be returned once the list is gone.
    Dialog d = create_dialog(dialog_y, dialog_x, rows + 5, width + 8, "", keys, key_count);
    List l = create_list(d, list_y, list_x, rows, width, e.list(), e.count(), &r.start, &r.selected, text);
    r.key = dialog_list(l);
    remove_list(l);
    remove_dialog(d);
    return r;
}

// Pads first and cuts afterwards, so the result has exactly n characters whether s is shorter or
// longer.
std::string padded(const std::string& s, int n)
{
    return (s + std::string(n, ' ')).substr(0, n);
}

// Looks at the list as create_list draws it, before it ever has the focus. A width of 12 leaves 10
// text cells, which cut the third entry to "a long ent". Three entries in five rows fit, so the
// right side stays a plain line.
TEST(List, DrawsSideLinesMarkAndEntriesInTheirColours)
{
    start({});
    Dialog d = create_dialog(dialog_y, dialog_x, 10, 24, "", keys_of_dialog, 3);
    const Entries e({"Alpha", "beta", "a long entry cut off"});
    int top = 1, selected = 2;
    List l = create_list(d, list_y, list_x, 5, 12, e.list(), e.count(), &top, &selected, nullptr);

    const unsigned char plain = color_data.not_select_color;
    const unsigned char bold = color_data.checkbox_bold_color;
    EXPECT_EQ(fake::text(top_row, mark_col, 12), "\xB3"
                                                 "Alpha     \xB3");
    EXPECT_EQ(fake::text(top_row + 1, mark_col, 12), "\x10"
                                                     "beta      \xB3");
    EXPECT_EQ(fake::text(top_row + 2, mark_col, 12), "\xB3"
                                                     "a long ent\xB3");
    for (int r = 3; r < 5; ++r)  // no entries: blank, and no scroll bar
        EXPECT_EQ(fake::text(top_row + r, mark_col, 12), "\xB3          \xB3") << r;
    // In the map, a stands for the plain colour and b for the bold one. The selected row is bold
    // over its mark and 10 text cells, 11 in all, and its right side line stays plain.
    EXPECT_EQ(tui_test::attr_map(top_row, mark_col, 12, plain, bold), std::string(12, 'a'));
    EXPECT_EQ(tui_test::attr_map(top_row + 1, mark_col, 12, plain, bold), std::string(11, 'b') + "a");
    // The rows just above and below the list stay the dialog's.
    EXPECT_EQ(fake::text(top_row - 1, mark_col, 12), std::string(12, ' '));
    EXPECT_EQ(fake::attr(top_row - 1, mark_col), color_data.menu_text_color);
    EXPECT_EQ(fake::attr(top_row + 5, mark_col), color_data.menu_text_color);

    remove_list(l);
    remove_dialog(d);
}

// Ten entries in nine rows are one too many, which brings up the scroll bar. The first snapshot
// shows entry 1 highlighted before Down is read, the second shows entry 2 highlighted and the
// first row restored.
TEST(List, ShowsTheFocusWhileRunningAndTheRestAfterwards)
{
    fake::Script& s = start({key_down, key_esc});
    const Entries e = numbered(10);
    const ListResult r = run_list(e, 9, 14);
    EXPECT_EQ(r.key, key_esc);
    EXPECT_EQ(r.selected, 2);

    const unsigned char bold = color_data.checkbox_bold_color;
    const unsigned char high = color_data.menu_highlight_color;
    const fake::Snapshot& first = s.snapshots.at(0);
    EXPECT_EQ(first.attr(top_row, mark_col), high);
    EXPECT_EQ(first.attr(top_row, text_col + 11), high);      // the row over width + 1 cells
    EXPECT_EQ(first.attr(top_row + 1, text_col + 12), bold);  // the scroll bar's track
    EXPECT_EQ(first.attr(top_row + 1, mark_col), bold);
    EXPECT_EQ(first.attr(top_row + 1, text_col), color_data.not_select_color);
    EXPECT_EQ(first.cursor_row, top_row);
    EXPECT_EQ(first.cursor_column, text_col);

    const fake::Snapshot& second = s.snapshots.at(1);
    EXPECT_EQ(second.ch(top_row, mark_col), 0xB3);
    EXPECT_EQ(second.attr(top_row, mark_col), bold);  // a side line again
    EXPECT_EQ(second.attr(top_row, text_col), color_data.not_select_color);
    EXPECT_EQ(second.ch(top_row + 1, mark_col), 0x10);
    EXPECT_EQ(second.attr(top_row + 1, text_col), high);
    EXPECT_EQ(second.cursor_row, top_row + 1);
}

// Tab moves nothing, so the focus colours are the one thing that could differ. Comparing the whole
// screen also catches a stray cell outside the list.
TEST(List, LosingTheFocusPutsThePlainColoursBack)
{
    start({key_tab});
    Dialog d = create_dialog(dialog_y, dialog_x, 14, 22, "", keys_of_dialog, 3);
    const Entries e = numbered(12);
    int top = 1, selected = 3;
    List l = create_list(d, list_y, list_x, 9, 14, e.list(), e.count(), &top, &selected, nullptr);
    const auto before = tui_test::cells();
    EXPECT_EQ(dialog_list(l), key_tab);
    EXPECT_EQ(tui_test::cells(), before);
    remove_list(l);
    remove_dialog(d);
}

// The keys come without the closing Esc, which the test adds. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct PagingCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int start;
    int selected;
};

class ListPaging : public testing::TestWithParam<PagingCase> {};

// Checks the numbers the list hands back, then the screen at the closing Esc, so the two cannot
// drift apart. With start 192 the nine rows must show entries 192 to 200, and selection 200 puts
// the mark and the cursor on row 200 - 192 = 8 of the list.
TEST_P(ListPaging, MovesAsTheKeysSay)
{
    const PagingCase& c = GetParam();
    fake::Script& s = fake::boot();
    s.keys = c.keys;
    s.keys.push_back(key_esc);
    init_tcua(0, 0);
    exploding_boxes = 0;
    const Entries e = numbered(200);
    const ListResult r = run_list(e, 9, 14);
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.selected, c.selected);

    const fake::Snapshot& last = s.snapshots.back();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(last.row(top_row + i).substr(text_col, 12), padded(e.texts[c.start - 1 + i], 12)) << i;
    EXPECT_EQ(last.ch(top_row + c.selected - c.start, mark_col), 0x10);
    EXPECT_EQ(last.cursor_row, top_row + c.selected - c.start);
}

// End puts the last entry on the last row: 200 - 9 + 1 = 192. A page is eight entries, one less
// than the rows, so a neighbouring entry stays in view: End then PgUp gives 184 and 192. Both
// numbers stop at the ends, as PgUp from entry 3 shows by landing on 1. Eight Downs reach entry 9
// on the last row without scrolling, and the ninth scrolls by one.
INSTANTIATE_TEST_SUITE_P(
    TwoHundredInNineRows, ListPaging,
    testing::Values(PagingCase{"End", {key_end}, 192, 200}, PagingCase{"EndPgUp", {key_end, key_pgup}, 184, 192},
                    PagingCase{"EndHome", {key_end, key_home}, 1, 1}, PagingCase{"UpOnFirst", {key_up}, 1, 1},
                    PagingCase{"DownOnLast", {key_end, key_down}, 192, 200},
                    PagingCase{"DownToLastRow", std::vector<std::uint16_t>(8, key_down), 1, 9},
                    PagingCase{"DownPastLastRow", std::vector<std::uint16_t>(9, key_down), 2, 10},
                    PagingCase{"UpPastFirstRow", {key_pgdn, key_up}, 8, 8}, PagingCase{"PgDn", {key_pgdn}, 9, 9},
                    PagingCase{"PgDnTwice", {key_pgdn, key_pgdn}, 17, 17},
                    PagingCase{"PgDnAtTheEnd", {key_end, key_pgup, key_pgdn}, 192, 200},
                    PagingCase{"PgUpAtTheTop", {key_down, key_down, key_pgup}, 1, 1},
                    PagingCase{"GreyKeys", {key_grey_end, key_grey_pgup, key_grey_up}, 184, 191},
                    PagingCase{"OtherKeysDoNothing", {key_f5, key_left, key_alt_a, 0x1C0A}, 1, 1}),
    [](const testing::TestParamInfo<PagingCase>& i) { return std::string(i.param.name); });

// Four entries in nine rows leave nothing to scroll, so paging moves the selection to the last or
// first entry and start must remain 1.
TEST(List, PagesOfAShortListStayAtTheTop)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> keys;
        int selected;
    };
    const Case cases[] = {
        {"PgDn", {key_pgdn}, 4},
        {"PgDnTwice", {key_grey_pgdn, key_pgdn}, 4},
        {"PgDnPgUp", {key_pgdn, key_pgup}, 1},
        {"PgDnEnd", {key_pgdn, key_end}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::Script& s = start({});
        s.keys = c.keys;
        s.keys.push_back(key_esc);
        const Entries e = numbered(4);
        const ListResult r = run_list(e, 9, 14);
        EXPECT_EQ(r.start, 1);
        EXPECT_EQ(r.selected, c.selected);
        const fake::Snapshot& last = s.snapshots.back();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(last.row(top_row + i).substr(text_col, 9), e.texts[i]) << i;
        EXPECT_EQ(last.cursor_row, top_row + c.selected - 1);
    }
}

// Each letter extends the typed text and the first entry beginning with it is selected: "b" stops
// at "beta", "br" moves on to "Bravo". The cursor stands after the letters matched so far.
TEST(List, TypeAheadFindsTheLongestTypedPrefix)
{
    fake::Script& s = start({'b', 'r', 'x', key_esc});
    const Entries e({"Alpha", "beta", "Bravo"});
    const ListResult r = run_list(e, 5, 12);
    EXPECT_EQ(r.selected, 3);
    const int expected_row[] = {0, 1, 2, 2};
    const int expected_col[] = {0, 1, 2, 2};  // x matched nothing: not counted
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.snapshots[i].ch(top_row + expected_row[i], mark_col), 0x10) << i;
        EXPECT_EQ(s.snapshots[i].cursor_column, text_col + expected_col[i]) << i;
    }
}

// Down moves from "beta" to "Bravo" and also drops the typed "b". The cursor in the last snapshot
// stands one cell in, which shows that a single letter counts.
TEST(List, AnyOtherKeyStartsTheTypeAheadAgain)
{
    fake::Script& s = start({'b', key_down, 'a', key_esc});
    const Entries e({"Alpha", "beta", "Bravo"});
    const ListResult r = run_list(e, 5, 12);
    EXPECT_EQ(r.selected, 1);  // "a", not "ba"
    EXPECT_EQ(s.snapshots[3].cursor_column, text_col + 1);
}

// "Entry 15" first fits entry 150, far below the view. Shown on the last of nine rows, it makes
// the first visible entry 150 - 9 + 1 = 142.
TEST(List, TypeAheadOutOfViewShowsTheEntryOnTheLastRow)
{
    start({'E', 'n', 't', 'r', 'y', ' ', '1', '5', key_esc});
    const Entries e = numbered(200);
    const ListResult r = run_list(e, 9, 14);
    EXPECT_EQ(r.selected, 150);
    EXPECT_EQ(r.start, 142);
}

TEST(List, TypedCharactersBeyondTheWidthReplaceTheLastOne)
{
    // Three text columns: two characters count, the third is replaced.
    fake::Script& s = start({'a', 'b', 'c', 'd', key_esc});
    const Entries e({"abcx", "abdy"});
    const ListResult r = run_list(e, 3, 5);
    EXPECT_EQ(r.selected, 2);  // "abd", not "abcd"
    // After the third letter the cursor stays on the third text column instead of moving onto the
    // side line, and the fourth letter leaves it there.
    EXPECT_EQ(s.snapshots[3].cursor_column, text_col + 2);
    EXPECT_EQ(s.snapshots[4].cursor_column, text_col + 2);
}

// The initial text is shortened to the longest part that matches: "chan" from "chanx.txt",
// ignoring case. That selects the first such entry, 2, already at creation, and puts the first
// cursor four cells in. The second focus starts with no typed text.
TEST(List, InitialTextPreselectsAndPlacesTheFirstCursor)
{
    fake::Script& s = start({key_esc, 'P', key_esc});
    Dialog d = create_dialog(dialog_y, dialog_x, 10, 24, "", keys_of_dialog, 3);
    const Entries e({"AUTOEXEC.BAT", "CHAN.TXT", "CHANPROG.EXE", "CONFIG.SYS"});
    int top = 1, selected = 1;
    List l = create_list(d, list_y, list_x, 5, 16, e.list(), e.count(), &top, &selected, "chanx.txt");
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(fake::ch(top_row + 1, mark_col), 0x10);
    EXPECT_EQ(dialog_list(l), key_esc);
    EXPECT_EQ(s.snapshots[0].cursor_column, text_col + 4);
    // Only the first focus starts with the typed text.
    EXPECT_EQ(dialog_list(l), key_esc);
    EXPECT_EQ(s.snapshots[1].cursor_column, text_col);
    EXPECT_EQ(selected, 2);  // a lone P matches nothing
    remove_list(l);
    remove_dialog(d);
}

// The unmatched x is dropped from the initial text, so a typed P makes "chanP", which fits the
// third entry and not the second.
TEST(List, FirstFocusContinuesTheInitialText)
{
    start({'P', key_esc});
    const Entries e({"AUTOEXEC.BAT", "CHAN.TXT", "CHANPROG.EXE", "CONFIG.SYS"});
    const ListResult r = run_list(e, 5, 16, {}, "chanx");
    EXPECT_EQ(r.selected, 3);  // CHAN then P
}

// "Entry 03" first fits entry 30. With five rows it goes on the last one, so the view starts at 30
// - 5 + 1 = 26, before any key is read.
TEST(List, InitialTextScrollsToTheEntry)
{
    start({});
    Dialog d = create_dialog(dialog_y, dialog_x, 10, 24, "", keys_of_dialog, 3);
    const Entries e = numbered(40);
    int top = 1, selected = 1;
    List l = create_list(d, list_y, list_x, 5, 16, e.list(), e.count(), &top, &selected, "Entry 03");
    EXPECT_EQ(selected, 30);
    EXPECT_EQ(top, 26);
    EXPECT_EQ(fake::text(top_row, text_col, 9), "Entry 026");
    EXPECT_EQ(fake::ch(top_row + 4, mark_col), 0x10);
    remove_list(l);
    remove_dialog(d);
}

// With no entries, start and selected must keep the values they came with, since no position is
// valid. Down, a letter and End change nothing, and Tab still ends the focus. Each snapshot is
// checked, so the notice must survive the ignored keys.
TEST(List, EmptyListShowsNoneAvailableAndIgnoresKeys)
{
    fake::Script& s = start({key_down, 'a', key_end, key_tab});
    const Entries e({});
    const ListResult r = run_list(e, 4, 20);
    EXPECT_EQ(r.key, key_tab);
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.selected, 1);
    for (const fake::Snapshot& shot : s.snapshots) {
        EXPECT_EQ(shot.row(top_row).substr(text_col, 16), "(none available)");
        EXPECT_EQ(shot.attr(top_row, text_col), color_data.menu_highlight_color);
    }
}

// Seven columns leave five text cells, so the notice is cut to "(none" and must not run over the
// right side line. A null entry array is accepted with a count of 0.
TEST(List, EmptyNarrowListKeepsItsSideLines)
{
    start({});
    Dialog d = create_dialog(dialog_y, dialog_x, 10, 24, "", keys_of_dialog, 3);
    int top = 1, selected = 1;
    List l = create_list(d, list_y, list_x, 3, 7, nullptr, 0, &top, &selected, nullptr);
    EXPECT_EQ(fake::text(top_row, mark_col, 7), "\xB3(none\xB3");
    EXPECT_EQ(fake::attr(top_row, text_col), color_data.checkbox_bold_color);
    remove_list(l);
    remove_dialog(d);
}

// The bar takes the last column, with an arrow at each end and seven cells of track between them.
// The thumb, 0xB2, lies on the track's first cell for the first entry and on its last cell for the
// last.
TEST(List, ScrollBarThumbFollowsTheSelection)
{
    fake::Script& s = start({key_end, key_esc});
    const Entries e = numbered(10);
    run_list(e, 9, 14);
    const int bar = text_col + 12;
    const fake::Snapshot& at_first = s.snapshots[0];
    EXPECT_EQ(at_first.ch(top_row, bar), 0x18);
    EXPECT_EQ(at_first.ch(top_row + 8, bar), 0x19);
    EXPECT_EQ(at_first.ch(top_row + 1, bar), 0xB2);
    EXPECT_EQ(at_first.ch(top_row + 7, bar), 0xB0);
    const fake::Snapshot& at_last = s.snapshots[1];
    EXPECT_EQ(at_last.ch(top_row + 1, bar), 0xB0);
    EXPECT_EQ(at_last.ch(top_row + 7, bar), 0xB2);
}

// Down is made critical here, so it both ends the focus and belongs to the list. The selection
// must move to 2 before the key is returned, or the dialog's owner would see the old one.
TEST(List, ActsOnACriticalArrowBeforeReturningIt)
{
    start({key_down});
    const unsigned keys[] = {key_down, key_esc};
    const Entries e = numbered(5);
    const ListResult r = run_list(e, 3, 14, {}, nullptr, keys, 2);
    EXPECT_EQ(r.key, key_down);
    EXPECT_EQ(r.selected, 2);
}

// "LIST BOX:" fills columns 0 to 8 in the numbers colour. The labels colour starts at column 9 and
// runs to the end of the row, past the end of the text.
TEST(List, WritesItsKeySummaryOnTheHelpLine)
{
    fake::Script& s = start({key_esc}, 1);
    const Entries e = numbered(3);
    run_list(e, 3, 14);
    const fake::Snapshot& shot = s.snapshots[0];
    const std::string hint = "LIST BOX: Next field<TAB>, Previous<ShftTAB>, \x18\x19<PgUp><PgDn><Home><End>";
    EXPECT_EQ(shot.row(24), padded(hint, 80));
    EXPECT_EQ(shot.attr(24, 0), color_data.fkey_numbers_color);
    EXPECT_EQ(shot.attr(24, 9), color_data.fkey_labels_color);
    EXPECT_EQ(shot.attr(24, 79), color_data.fkey_labels_color);
}

// Entries that the storm's letters and digits often type ahead to.
Entries storm_entries()
{
    const std::string letters = " 1inrty";
    std::vector<std::string> t;
    // Seven characters paired with each other give 49 entries, far more than the storm's seven
    // rows. Each first character has a run of seven, so a second typed letter can move the
    // selection within it.
    for (char a : letters)
        for (char b : letters)
            t.push_back(std::string{a, b, '.'});
    return Entries(t);
}

// Feeds random keys to one focus after another on the same list, so positions carry over from run
// to run. The pattern put on the screen before the dialog opens must be back, cell for cell, once
// list and dialog are removed.
TEST(List, KeyStormKeepsTheSelectionInViewAndTheScreenIntact)
{
    fake::Script& s = start({});
    const auto before = tui_test::fill_pattern();

    const Entries e = storm_entries();
    Dialog d = create_dialog(dialog_y, dialog_x, 12, 22, "", keys_of_dialog, 3);
    int top = 1, selected = 1;
    List l = create_list(d, list_y, list_x, 7, 14, e.list(), e.count(), &top, &selected, nullptr);
    const int focus_periods = tui_test::key_storm(
        s, tui_test::storm_keys(4460, 5000, {key_esc}),  // Esc ends the last focus
        [&](int) { dialog_list(l); },
        [&](int) {
            // A failed ASSERT leaves just this lambda. key_storm then sees the failure and stops,
            // so the report names the first run that broke the rule. The selection must lie within
            // the entries and within the seven visible rows.
            ASSERT_GE(selected, 1);
            ASSERT_LE(selected, e.count());
            ASSERT_LE(top, selected);
            ASSERT_LT(selected, top + 7);
        });
    remove_list(l);
    remove_dialog(d);
    EXPECT_GT(focus_periods, 100);  // Esc, Tab and Enter came often
    EXPECT_EQ(tui_test::cells(), before);
}

// Runs once with the allocation failing in create_list and once in dialog_list. The failure is
// armed right before the call, so that no earlier allocation uses it up. The message is searched
// for its module name but not for a line number, which would change with each edit of the list's
// source.
TEST(List, AllocationFailuresNameTheModule)
{
    for (const bool while_running : {false, true}) {
        fake::Script& s = start({key_enter, key_enter});
        Dialog d = create_dialog(dialog_y, dialog_x, 10, 24, "", keys_of_dialog, 3);
        const Entries e = numbered(3);
        int top = 1, selected = 1;
        List l = nullptr;
        if (while_running)
            l = create_list(d, list_y, list_x, 3, 14, e.list(), e.count(), &top, &selected, nullptr);
        tcua_fail_allocation(1);  // the handle, or the type-ahead text of the key loop
        EXPECT_EQ(fake::halted_status([&] {
                      if (while_running)
                          dialog_list(l);
                      else
                          l = create_list(d, list_y, list_x, 3, 14, e.list(), e.count(), &top, &selected, nullptr);
                  }),
                  3);
        EXPECT_NE(s.snapshots.back().row(12).find("Module: list, Line: "), std::string::npos)
            << s.snapshots.back().row(12);
        // When creation was the call that failed, l was not assigned and is still null here.
        remove_list(l);
        remove_dialog(d);
    }
}

}  // namespace
