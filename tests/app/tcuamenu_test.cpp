/*
 * Tests the drop-down menu from its single parts up to the full key loop. The first tests draw one
 * entry, a whole menu window or the status line over a known pattern and compare cells and
 * attributes. The selector tests open the sample menu, feed keys to the selector and check its
 * result, and where the look matters they compare the snapshots taken at each key wait. The window
 * is opened before the selector runs and removed by the test afterwards, as the selector leaves it
 * on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tcuamenu.h"
#include "tests/support/sample_help.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/draw.h"
#include "tui/keys.h"

namespace {

using tui_test::start;

// A window of 6 rows by 14 columns at (2, 10); the entries take columns 11 to 22.
constexpr Menu sample[] = {
    {3, 12, "|A|lpha", "<F4>", key_alt_a, key_f4, 100, "First entry."},
    {4, 12, "|B|eta", "", key_alt_b, 0, 200, "Second entry."},
    {5, 12, "", "", 0, 0, 0, ""},
    {6, 12, "Gamm|a|", "<F9>", key_alt_g, key_f9, 300, "Third entry."},
};
// The separator counts as an entry here, though the highlight never stops on it.
constexpr int sample_count = 4;
// The width covers the text columns 12 to 21 only. A margin and a border on each side add four,
// which gives the window its 14 columns from 10 to 23.
constexpr int sample_width = 10;

Window open_sample()
{
    return create_menu(2, 10, 6, sample_width, sample, sample_count);
}

std::string window_row(const fake::Snapshot& p, int y)
{
    return p.row(y).substr(10, 14);
}

TEST(MenuItem, SelectRecoloursTheEntryAndOneCellEachSide)
{
    start();
    // The copy holds two bytes for each cell, character first and then attribute, so the cell at
    // row y and column x begins at 2 * (y * 80 + x).
    const auto before = tui_test::fill_pattern();
    select_menu_item(3, 12, sample_width);
    // In the map, a stands for the first colour, b for the second and ? for neither. The 10 text
    // columns and one margin on each side make 12 highlighted cells, and the border columns 10 and
    // 23 stay as they were.
    EXPECT_EQ(tui_test::attr_map(3, 10, 14, color_data.menu_highlight_color, 0xFF), "?aaaaaaaaaaaa?");
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(fake::ch(3, x), before[2 * (3 * 80 + x)]) << x;
        if (x < 11 || x > 22) {
            EXPECT_EQ(fake::attr(3, x), before[2 * (3 * 80 + x) + 1]) << x;
        }
    }
}

TEST(MenuItem, PutDrawsTheTextAndTheShortcutEndingBeforeTheRightMargin)
{
    start();
    tui_test::fill_pattern();
    put_menu_item(3, 12, sample_width, "|A|lpha", "<F4>");
    EXPECT_EQ(fake::text(3, 12, 5), "Alpha");
    // The shortcut is set from the right: 12 + 10 - 4 = 18, so it fills columns 18 to 21 and
    // leaves the margin at 22 free. The bars around the marked letter take up no cell.
    EXPECT_EQ(fake::text(3, 18, 4), "<F4>");
    const unsigned char n = color_data.menu_text_color;
    const unsigned char b = color_data.menu_bold_color;
    EXPECT_EQ(tui_test::attr_map(3, 11, 12, n, b), "abaaaaabbbba");

    // Without a shortcut only the text is drawn; the cells after it keep their characters.
    const char after = char(fake::ch(4, 16));
    put_menu_item(4, 12, sample_width, "|B|eta", "");
    EXPECT_EQ(fake::text(4, 12, 5), std::string("Beta") + after);
    // The colour is still laid over all 12 cells, although only four characters were written.
    EXPECT_EQ(tui_test::attr_map(4, 11, 12, n, b), "abaaaaaaaaaa");
}

TEST(CreateMenu, DrawsFrameEntriesAndSeparatorAndRemovalRestores)
{
    fake::Script& s = start({key_esc});
    const auto before = tui_test::fill_pattern();
    Window w = open_sample();
    // Runs the selector only to reach a key wait, since that is when a snapshot is taken; Esc then
    // ends it with -1.
    EXPECT_EQ(dialog_selector(sample, sample_count, sample_width, "SAMPLE"), -1);
    const fake::Snapshot& p = s.snapshots.at(0);
    EXPECT_EQ(window_row(p, 2), "\xDA" + std::string(12, '\xC4') + "\xBF");
    EXPECT_EQ(window_row(p, 3), "\xB3 Alpha <F4> \xB3");
    EXPECT_EQ(window_row(p, 4), "\xB3 Beta       \xB3");
    EXPECT_EQ(window_row(p, 5), "\xC3" + std::string(12, '\xC4') + "\xB4");
    EXPECT_EQ(window_row(p, 6), "\xB3 Gamma <F9> \xB3");
    EXPECT_EQ(window_row(p, 7), "\xC0" + std::string(12, '\xC4') + "\xD9");
    EXPECT_EQ(p.attr(5, 10), color_data.menu_border_color);
    EXPECT_EQ(p.attr(5, 15), color_data.menu_text_color);
    EXPECT_EQ(p.attr(6, 16), color_data.menu_bold_color);  // the marked a of Gamma
    // The window ends at column 23 and row 7, so these two cells lie just right of it and just
    // below it.
    EXPECT_EQ(p.attr(4, 24), color_data.shadow_color);
    EXPECT_EQ(p.attr(8, 25), color_data.shadow_color);
    remove_window(w);
    const auto after = tui_test::cells();
    // Row 24 holds the status text until the menu system puts it back.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 24 * 160, after.begin()));
}

TEST(MenuStatusLine, ClearsRowTwentyFourAndMarksF1)
{
    start();
    tui_test::fill_pattern();
    put_menu_status_line("Create a new channel table.");
    const std::string shown = " F1 Help \xB3 Create a new channel table.";
    EXPECT_EQ(fake::row(24), shown + std::string(80 - shown.size(), ' '));
    const unsigned char n = color_data.menu_text_color;
    const unsigned char b = color_data.menu_bold_color;
    EXPECT_EQ(tui_test::attr_map(24, 0, 80, n, b), "abbaaaaa" + std::string(72, 'a'));
}

TEST(MenuStatusLine, LongTextIsCutAtTheScreenEdge)
{
    start();
    put_menu_status_line(std::string(200, 'x').c_str());
    // The fixed part takes 11 cells, which leaves 80 - 11 = 69 for the text; the rest is dropped
    // and does not wrap.
    EXPECT_EQ(fake::row(24), " F1 Help \xB3 " + std::string(69, 'x'));
}

TEST(DialogSelector, ResultsByKey)
{
    // The low byte is the character and the high byte the scan code of its key, so small a and
    // capital B are found by the same keys as Alt-A and Alt-B.
    constexpr std::uint16_t key_a = 0x1E61;
    constexpr std::uint16_t key_big_b = 0x3042;
    struct Case {
        std::vector<std::uint16_t> keys;
        int result;
    };
    // An entry gives its own number from the sample table, while the negative results mean leaving
    // the menu: -1 for Esc, -2 for left and -3 for right. F4 on the second entry still gives 100,
    // because a shortcut picks its own entry wherever the highlight is.
    const Case cases[] = {
        {{key_esc}, -1},
        {{key_enter}, 100},
        {{key_left}, -2},
        {{key_right}, -3},
        {{key_down, key_left}, -2},
        {{key_up, key_enter}, 300},              // from the first to the last
        {{key_down, key_down, key_enter}, 300},  // over the separator
        {{key_up, key_up, key_enter}, 200},
        {{key_down, key_down, key_down, key_enter}, 100},  // from the last to the first
        {{key_a}, 100},                                    // a letter is its Alt key
        {{key_big_b}, 200},
        {{key_alt_g}, 300},
        {{key_f9}, 300},  // the second key
        {{key_down, key_f4}, 100},
        {{key_f1, key_esc, key_down, key_enter}, 200},  // help, here its message that no file is there
        {{0x0231 /* 1 */, 0x0000, key_f10, key_space, key_home, key_alt_x, key_enter}, 100},
    };
    for (const Case& c : cases) {
        fake::Script& s = start();
        s.keys = c.keys;
        Window w = open_sample();
        EXPECT_EQ(dialog_selector(sample, sample_count, sample_width, "SAMPLE"), c.result) << std::hex << c.keys[0];
        // The selector must return on the last key and not before, or keys would be left over.
        EXPECT_EQ(s.next, c.keys.size());
        remove_window(w);
    }
}

TEST(DialogSelector, HelpOpensTheMenusChapterAtTheEntryAndTheMenuStaysOpen)
{
    fake::TempDir dir;
    // Snapshots 0, 2, 3 and 5 show the menu and 1 and 4 the help. Up moves from the first entry
    // round to Gamma, so the second F1 asks about that one and Enter returns 300.
    fake::Script& s = start({key_f1, key_esc, key_up, key_f1, key_esc, key_enter});
    fake::use_sample_help(dir, {{"SAMPLE", {"About the menu.", "Gamma does the third thing.", "Alpha first."}}});
    Window w = open_sample();
    EXPECT_EQ(dialog_selector(sample, sample_count, sample_width, "SAMPLE"), 300);
    remove_window(w);
    ASSERT_EQ(s.snapshots.size(), 6u);
    EXPECT_EQ(fake::viewer_title(s.snapshots[1]), "Chapter SAMPLE");
    EXPECT_EQ(fake::search_mark(s.snapshots[1]), "Alpha");  // "|A|lpha" without its bars
    // Closing the help has to bring back every cell, the status row included.
    EXPECT_EQ(s.snapshots[2].cells, s.snapshots[0].cells);
    EXPECT_EQ(fake::search_mark(s.snapshots[4]), "Gamma");
    EXPECT_EQ(s.snapshots[5].cells, s.snapshots[3].cells);
    EXPECT_EQ(s.snapshots[5].cursor_row, 6);
}

TEST(DialogSelector, HighlightStatusAndCursorFollowTheCurrentEntry)
{
    fake::Script& s = start({key_down, key_down, key_esc});
    Window w = open_sample();
    dialog_selector(sample, sample_count, sample_width, "SAMPLE");
    remove_window(w);
    struct Step {
        int row;
        const char* status;
    };
    const Step steps[] = {{3, "First entry."}, {4, "Second entry."}, {6, "Third entry."}};
    ASSERT_EQ(s.snapshots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const fake::Snapshot& p = s.snapshots[i];
        // Row 5 is the separator, which has to keep the text colour at every step.
        for (int y = 3; y <= 6; ++y)
            EXPECT_EQ(p.attr(y, 11), y == steps[i].row ? color_data.menu_highlight_color : color_data.menu_text_color)
                << i << " " << y;
        EXPECT_EQ(p.attr(steps[i].row, 22), color_data.menu_highlight_color);
        EXPECT_EQ(p.row(24).substr(0, 11), " F1 Help \xB3 ");
        EXPECT_EQ(p.row(24).substr(11, std::string(steps[i].status).size()), steps[i].status);
        EXPECT_EQ(p.cursor_row, steps[i].row);
        EXPECT_EQ(p.cursor_column, 12);
    }
}

TEST(DialogSelector, KeysWithoutMeaningChangeNothing)
{
    fake::Script& s = start({0x0231 /* 1 */, key_f5, key_f10, key_home, key_pgdn, key_del, 0x0000, key_esc});
    Window w = open_sample();
    EXPECT_EQ(dialog_selector(sample, sample_count, sample_width, "SAMPLE"), -1);
    remove_window(w);
    // One snapshot for each key means that a key without meaning leads straight back to another
    // wait, up to the Esc that ends the loop.
    ASSERT_EQ(s.snapshots.size(), s.keys.size());
    for (std::size_t i = 1; i < s.snapshots.size(); ++i) {
        EXPECT_EQ(s.snapshots[i].cells, s.snapshots[0].cells) << i;
        EXPECT_EQ(s.snapshots[i].cursor_row, 3) << i;
    }
}

}  // namespace
