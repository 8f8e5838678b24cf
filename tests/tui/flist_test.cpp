#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/typing.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/dialog.h"
#include "tui/flist.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/string.h"

namespace {

// Given to the dialog when it is created. The scripts leave the list with Tab or Enter, and
// dialog_flist returns the one that was pressed.
const unsigned dialog_keys[] = {key_esc, key_tab, key_enter};

// The file prompt's places: the dialog at (2, 7); the box on screen rows 5
// to 18, columns 8 to 38, its interior from (6, 9), twelve rows; the cells
// at columns 10 and 25, the scroll bar in column 38; the detail line at
// (19, 9); the name field at (3, 14).
constexpr int box_top = 5, box_left = 8, first_row = 6, left_cell = 10, right_cell = 25;
constexpr int detail_row = 19, detail_col = 9, name_row = 3, name_col = 14;

struct Items {
    std::vector<std::string> lines, whole;
    std::vector<const char*> line_ptrs, name_ptrs;

    explicit Items(const std::vector<std::string>& names)
    {
        for (const std::string& n : names) {
            char line[64];
            std::snprintf(line, sizeof line, "%-12.12s %9d  05-12-98 02:05p A", n.c_str(), int(n.size()));
            lines.push_back(line);
            whole.push_back(n);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            line_ptrs.push_back(lines[i].c_str());
            name_ptrs.push_back(whole[i].c_str());
        }
    }
    static Items numbered(int n)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d.TAB", i);
            names.push_back(name);
        }
        return Items(names);
    }
};

struct FlistScreen {
    Dialog dialog;
    char name[256] = "UNTITLED";
    String name_field;
    Flist flist;
    int start;
    int selected;

    FlistScreen(Items& items, int count, int top = 1, int sel = 1,
                const char* summary = "C:100K\xCD"
                                      "3 files")
        : start(top), selected(sel)
    {
        dialog = create_dialog(2, 7, 19, 64, "OPEN FILE", dialog_keys, 3);
        name_field = create_string(dialog, 1, 7, 51, name, 255, nullptr, nullptr);
        flist = create_flist(dialog, 3, 1, 14, "C:\\DATA\\*.*", summary, items.line_ptrs.data(), items.name_ptrs.data(),
                             count, &start, &selected, 17, 2, "C:\\DATA\\", name_field);
    }
    ~FlistScreen()
    {
        remove_flist(flist);
        remove_string(name_field);
        remove_dialog(dialog);
    }
};

TEST(Flist, DrawsTwoColumnsWithTheSummaryAndTheDetailLine)
{
    tui_test::start();
    Items items({"CH.TAB", "CLUB.TAB", "A very long name.tab"});
    FlistScreen f(items, 3, 1, 2);
    const unsigned char plain = color_data.not_select_color;
    const unsigned char bold = color_data.checkbox_bold_color;
    EXPECT_EQ(fake::text(box_top, box_left, 31),
              "\xC9" + std::string(9, '\xCD') + "C:\\DATA\\*.*" + std::string(9, '\xCD') + "\xBB");
    EXPECT_EQ(fake::text(first_row, box_left, 31), "\xBA CH.TAB         CLUB.TAB     \xBA");
    EXPECT_EQ(fake::text(first_row + 1, box_left, 31), "\xBA A very long                 \xBA");
    EXPECT_EQ(fake::text(box_top + 13, box_left, 31), "\xC8"
                                                      "C:100K\xCD"
                                                      "3 files" +
                                                          std::string(15, '\xCD') + "\xBC");
    EXPECT_EQ(tui_test::attr_map(first_row, left_cell, 12, plain, bold), std::string(12, 'a'));
    EXPECT_EQ(tui_test::attr_map(first_row, right_cell, 12, plain, bold), std::string(12, 'b'));
    EXPECT_EQ(fake::attr(box_top, box_left), plain);
    EXPECT_EQ(fake::text(detail_row, detail_col, 44),
              "CLUB.TAB             8  05-12-98 02:05p A" + std::string(3, ' '));
    EXPECT_EQ(fake::attr(detail_row, detail_col), color_data.menu_text_color);
    EXPECT_EQ(fake::ch(first_row, 38), 0xBA);  // no scroll bar for three items
}

TEST(Flist, AScrollBarOnlyWhenTheItemsDoNotFit)
{
    tui_test::start();
    // Twelve rows of two cells hold 24 items; the 25th needs a thirteenth row. The bar then takes
    // over column 38, and its top arrow 0x18 stands where the frame's side 0xBA was.
    for (int n : {24, 25}) {
        Items items = Items::numbered(n);
        FlistScreen f(items, n);
        EXPECT_EQ(fake::ch(first_row, 38), n > 24 ? 0x18 : 0xBA) << n;
    }
}

TEST(Flist, TheNotListedFormAsksToBeEntered)
{
    tui_test::start();
    Items items({});
    FlistScreen f(items, -1);
    EXPECT_EQ(fake::text(box_top, box_left, 31),
              "\xC9" + std::string(7, '\xCD') + "Directory List" + std::string(8, '\xCD') + "\xBB");
    EXPECT_EQ(fake::attr(box_top, box_left + 8), color_data.button_color);
    EXPECT_EQ(fake::text(first_row, left_cell, 24), "Select this field to get");
    EXPECT_EQ(fake::text(first_row + 1, left_cell, 20), "a directory listing.");
    EXPECT_EQ(fake::text(box_top + 13, box_left, 31), "\xC8" + std::string(29, '\xCD') + "\xBC");
}

TEST(Flist, FocusLightsTheFrameAndTheSelectedCellAndFillsTheNameField)
{
    fake::Script& s = tui_test::start({key_right, key_tab});
    Items items({"CH.TAB", "CLUB.TAB", "A very long name.tab"});
    FlistScreen f(items, 3);
    EXPECT_EQ(dialog_flist(f.flist), key_tab);
    // The first snapshot has the focus on item 1; the second was taken after Right had moved it to
    // item 2.
    ASSERT_EQ(s.snapshots.size(), 2u);
    const unsigned char bold = color_data.checkbox_bold_color;
    const unsigned char light = color_data.menu_highlight_color;
    const fake::Snapshot& first = s.snapshots[0];
    EXPECT_EQ(first.attr(box_top, box_left), bold);
    EXPECT_EQ(first.attr(box_top + 13, box_left + 30), bold);
    // The light runs one column past the 12-character cell on both sides, from column 9 to column
    // 22.
    for (int x = left_cell - 1; x < left_cell + 13; ++x)
        EXPECT_EQ(first.attr(first_row, x), light) << x;
    EXPECT_EQ(first.cursor_row, first_row);
    EXPECT_EQ(first.cursor_column, left_cell);
    EXPECT_EQ(first.row(name_row).substr(name_col, 16), "C:\\DATA\\CH.TAB\xF9\xF9");
    EXPECT_EQ(first.attr(name_row, name_col), color_data.menu_bold_color);

    const fake::Snapshot& second = s.snapshots[1];
    EXPECT_EQ(second.cursor_column, right_cell);
    // The margin has to go back to plain together with the cell, or a strip of the old light would
    // remain.
    EXPECT_EQ(second.attr(first_row, left_cell - 1), color_data.not_select_color);
    EXPECT_EQ(second.attr(first_row, left_cell), color_data.not_select_color);
    EXPECT_EQ(second.row(name_row).substr(name_col, 18), "C:\\DATA\\CLUB.TAB\xF9\xF9");

    // Focus gone: the frame is plain again, the selection stays and is kept.
    EXPECT_EQ(fake::attr(box_top, box_left), color_data.not_select_color);
    EXPECT_EQ(fake::attr(first_row, right_cell), bold);
    EXPECT_EQ(f.selected, 2);
    EXPECT_STREQ(f.name, "C:\\DATA\\CLUB.TAB");
}

TEST(Flist, ALongNameIsCutInItsCellAndWholeInTheNameField)
{
    tui_test::start({key_end, key_enter});
    Items items({"CH.TAB", "A very long name.tab"});
    FlistScreen f(items, 2);
    EXPECT_EQ(dialog_flist(f.flist), key_enter);
    // The formatted line holds only 12 characters of the name, so the whole name must have come
    // from name_ptrs.
    EXPECT_STREQ(f.name, "C:\\DATA\\A very long name.tab");
    EXPECT_EQ(fake::text(first_row, right_cell, 13), "A very long  ");
}

// One run of dialog_flist: the position before, the keys, and the position expected after. start
// is the item in the top left cell and is odd in all the cases, since the list scrolls by whole
// rows of two. name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct MoveCase {
    const char* name;
    int count;
    int start, selected;
    std::vector<std::uint16_t> keys;  // the last is Tab
    int start_after, selected_after;
};

class FlistMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FlistMoves, KeepTheSelectionInView)
{
    const MoveCase& c = GetParam();
    fake::Script& s = tui_test::start();
    s.keys.assign(c.keys.begin(), c.keys.end());
    Items items = Items::numbered(c.count);
    FlistScreen f(items, c.count, c.start, c.selected);
    EXPECT_EQ(dialog_flist(f.flist), key_tab);
    EXPECT_EQ(f.start, c.start_after);
    EXPECT_EQ(f.selected, c.selected_after);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FlistMoves,
    ::testing::Values(MoveCase{"EndShowsTheLastTwoOnTheLastRow", 30, 1, 1, {key_end, key_tab}, 7, 30},
                      MoveCase{"PgUpFromThere", 30, 1, 1, {key_grey_end, key_pgup, key_tab}, 1, 8},
                      MoveCase{"DownOnTheLastRowScrollsOneRow", 30, 1, 23, {key_down, key_tab}, 3, 25},
                      MoveCase{"RightOnItem24ScrollsOneRow", 30, 1, 24, {key_grey_right, key_tab}, 3, 25},
                      MoveCase{"DownStopsAtTheLastItem", 30, 7, 29, {key_down, key_down, key_tab}, 7, 30},
                      MoveCase{"UpFromTwo", 30, 1, 2, {key_up, key_tab}, 1, 1},
                      MoveCase{"UpAboveTheFirstRowScrolls", 30, 7, 8, {key_grey_up, key_tab}, 5, 6},
                      MoveCase{"LeftFromOneDoesNothing", 30, 1, 1, {key_left, key_tab}, 1, 1},
                      MoveCase{"LeftAboveTheFirstRowScrolls", 30, 7, 7, {key_left, key_tab}, 5, 6},
                      MoveCase{"PgDnStopsWhereTheLastRowIsFull", 30, 1, 1, {key_pgdn, key_tab}, 7, 23},
                      MoveCase{"PgDnOfAFewItems", 5, 1, 2, {key_grey_pgdn, key_tab}, 1, 5},
                      MoveCase{"HomeAfterEnd", 30, 1, 1, {key_end, key_home, key_tab}, 1, 1},
                      MoveCase{"RightStopsAtTheLastItem", 3, 1, 3, {key_right, key_tab}, 1, 3},
                      MoveCase{"TypeAheadFindsAndShowsOnTheLastRow",
                               30,
                               1,
                               1,
                               {fake::key_of('f'), fake::key_of('2'), fake::key_of('9'), key_tab},
                               7,
                               29},
                      MoveCase{"TypeAheadDropsWhatMatchesNothing",
                               30,
                               1,
                               1,
                               {fake::key_of('f'), fake::key_of('1'), fake::key_of('x'), fake::key_of('2'), key_tab},
                               1,
                               12},
                      MoveCase{"AnotherKeyStartsTheTypingAfresh",
                               30,
                               1,
                               1,
                               {fake::key_of('f'), fake::key_of('2'), key_down, fake::key_of('f'), key_tab},
                               1,
                               1}),
    [](const ::testing::TestParamInfo<MoveCase>& move) { return std::string(move.param.name); });

TEST(Flist, TypeAheadIgnoresCaseAndPutsTheCursorAfterTheTypedLetters)
{
    fake::Script& s = tui_test::start({fake::key_of('c'), fake::key_of('h'), fake::key_of('q'), key_tab});
    Items items({"ALPHA.TAB", "BETA.TAB", "Chan.TAB", "CH2.TAB"});
    FlistScreen f(items, 4);
    EXPECT_EQ(dialog_flist(f.flist), key_tab);
    EXPECT_EQ(f.selected, 3);
    ASSERT_EQ(s.snapshots.size(), 4u);
    // Taken with c and h typed: both lead to item 3, the first entry with that prefix when case is
    // ignored, in the left cell of the second row.
    EXPECT_EQ(s.snapshots[2].cursor_row, first_row + 1);
    EXPECT_EQ(s.snapshots[2].cursor_column, left_cell + 2);  // two cells into CHAN.TAB
    EXPECT_EQ(s.snapshots[3].cursor_column, left_cell + 2);  // q matched nothing
}

// The typed text holds 12 characters: the twelfth and every one after it
// take the last place.
TEST(Flist, TypeAheadHoldsTwelveCharactersAndThenReplacesTheLast)
{
    fake::Keys keys;
    keys.type("abcdefghijklz").press({key_tab});
    fake::Script& s = tui_test::start();
    s.keys = keys.codes;
    Items items({"ABCDEFGHIJKA.TAB", "ABCDEFGHIJKL.TAB", "ABCDEFGHIJKZ.TAB", "ABCDEFGHIJKLZ.TAB"});
    FlistScreen f(items, 4);
    EXPECT_EQ(dialog_flist(f.flist), key_tab);
    ASSERT_EQ(s.snapshots.size(), 14u);
    struct Step {
        std::size_t typed;
        int column;
        const char* name;
    };
    const Step steps[] = {{10, left_cell + 10, "ABCDEFGHIJKA.TAB"},
                          {11, left_cell + 11, "ABCDEFGHIJKA.TAB"},
                          {12, right_cell + 11, "ABCDEFGHIJKL.TAB"},  // the twelfth in the last place
                          {13, left_cell + 11, "ABCDEFGHIJKZ.TAB"}};  // and the thirteenth in its stead
    for (const Step& step : steps) {
        const fake::Snapshot& shot = s.snapshots[step.typed];
        EXPECT_EQ(shot.cursor_column, step.column) << step.typed;
        EXPECT_EQ(shot.row(name_row).substr(name_col, 24), std::string("C:\\DATA\\") + step.name) << step.typed;
    }
    EXPECT_EQ(f.selected, 3);
}

TEST(Flist, AnEmptyListShowsNoFilesAndKeepsTheNameField)
{
    fake::Script& s = tui_test::start({key_down, key_end, fake::key_of('a'), key_right, key_tab});
    Items items({});
    FlistScreen f(items, 0, 1, 1,
                  "C:0K\xCD"
                  "0 files");
    EXPECT_EQ(fake::text(first_row, left_cell, 17), "No Files Found...");
    EXPECT_EQ(fake::attr(first_row, left_cell), color_data.not_select_color);
    EXPECT_EQ(fake::text(detail_row, detail_col, 44), std::string(44, ' '));
    EXPECT_EQ(dialog_flist(f.flist), key_tab);
    ASSERT_EQ(s.snapshots.size(), 5u);
    EXPECT_EQ(s.snapshots[0].attr(first_row, left_cell), color_data.checkbox_bold_color);
    for (std::size_t i = 1; i < s.snapshots.size(); ++i)
        EXPECT_EQ(s.snapshots[i].cells, s.snapshots[0].cells) << i;
    EXPECT_STREQ(f.name, "UNTITLED");
    EXPECT_EQ(f.start, 1);
    EXPECT_EQ(f.selected, 1);
}

}  // namespace
