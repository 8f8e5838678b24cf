/*
 * Pins down the text-mode drawing routines cell by cell, from single characters and frames to
 * marked text and scroll bars. Tests that draw begin with a fresh screen, then read characters and
 * attributes back. Where the point is what must not change, the screen is first filled with a
 * pattern and compared whole afterwards. In attr_map strings a is the first attribute passed, b
 * the second and ? neither. Much of the checking is at the edges, since in the cell buffer column
 * 80 of a row is column 0 of the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tui/screen_fixture.h"
#include "tui/draw.h"
#include "tui/init.h"

namespace {

const std::string blank80(80, ' ');

// Leaves blanks in attribute 0x07, which many expected values rest on. Loops that draw and read
// back case by case call it each time, so that no case sees cells left by the one before.
void start()
{
    fake::boot();
    init_tcua(0, 0);
}

TEST(PutChar, DropsCellsOffTheScreen)
{
    struct Case {
        int y, x;
    };
    // Row 0, column 80 would land on row 1, column 0 if only the buffer offset were checked, and
    // row 24, column 80 is offset 2000, just past the last cell. Each coordinate has to be tested
    // by itself.
    const Case off[] = {{-1, 0}, {25, 0}, {0, -1}, {0, 80}, {24, 80}, {-1, -1}};
    start();
    const auto before = tui_test::fill_pattern();
    for (const Case& c : off)
        put_char(c.y, c.x, 'X', 0x1F);
    EXPECT_EQ(tui_test::cells(), before);
    put_char(24, 79, 'X', 0x1F);
    EXPECT_EQ(fake::ch(24, 79), 'X');
    EXPECT_EQ(fake::attr(24, 79), 0x1F);
}

TEST(PutArea, ModesChooseCharacterAndAttribute)
{
    start();
    // The fifth argument works as two bits: 1 writes the character, 2 the attribute, 3 both. The
    // half not chosen keeps what was on the screen, here a blank or 0x07.
    put_area(1, 1, 1, 3, 1, 'c', 0x4F);
    put_area(2, 1, 1, 3, 2, 'a', 0x4F);
    put_area(3, 1, 1, 3, 3, 'b', 0x4F);
    EXPECT_EQ(fake::text(1, 0, 5), " ccc ");
    EXPECT_EQ(tui_test::attr_map(1, 0, 5, 0x07, 0x4F), "aaaaa");
    EXPECT_EQ(fake::text(2, 0, 5), "     ");
    EXPECT_EQ(tui_test::attr_map(2, 0, 5, 0x07, 0x4F), "abbba");
    EXPECT_EQ(fake::text(3, 0, 5), " bbb ");
    EXPECT_EQ(tui_test::attr_map(3, 0, 5, 0x07, 0x4F), "abbba");
}

TEST(PutArea, IsCutAtTheBottomRightAndDroppedWithItsCornerOff)
{
    start();
    const auto before = tui_test::fill_pattern();
    // A corner above or left of the screen drops the whole area, even though part of it would be
    // visible; a height or width of 0 also draws nothing.
    put_area(-1, 0, 5, 5, 3, 'X', 0x1F);
    put_area(0, -1, 5, 5, 3, 'X', 0x1F);
    put_area(3, 3, 0, 5, 3, 'X', 0x1F);
    put_area(3, 3, 5, 0, 3, 'X', 0x1F);
    EXPECT_EQ(tui_test::cells(), before);

    put_area(23, 78, 5, 5, 3, 'X', 0x1F);
    auto want = before;
    for (int y : {23, 24})
        for (int x : {78, 79}) {
            want[2 * (y * 80 + x)] = 'X';
            want[2 * (y * 80 + x) + 1] = 0x1F;
        }
    EXPECT_EQ(tui_test::cells(), want);  // nothing wrapped onto the next row
}

TEST(PutBox, DrawsTheFrameAndLeavesTheInterior)
{
    start();
    put_area(0, 0, 6, 10, 3, '.', 0x07);
    // Style 3 has single lines at the top and left, double ones at the right and bottom. The box
    // spans rows 1 to 4 and columns 2 to 7, and the dots inside must survive with their attribute.
    put_box(1, 2, 4, 6, 3, 0x70);
    EXPECT_EQ(fake::text(1, 0, 10), ".."
                                    "\xDA\xC4\xC4\xC4\xC4\xB7"
                                    "..");
    EXPECT_EQ(fake::text(2, 0, 10), ".."
                                    "\xB3....\xBA"
                                    "..");
    EXPECT_EQ(fake::text(3, 0, 10), ".."
                                    "\xB3....\xBA"
                                    "..");
    EXPECT_EQ(fake::text(4, 0, 10), ".."
                                    "\xD4\xCD\xCD\xCD\xCD\xBC"
                                    "..");
    EXPECT_EQ(tui_test::attr_map(2, 0, 10, 0x07, 0x70), "aabaaaabaa");
}

TEST(PutBox, SmallFrames)
{
    start();
    const auto before = tui_test::fill_pattern();
    put_box(5, 5, 1, 10, 1, 0x70);
    put_box(5, 5, 10, 1, 1, 0x70);
    EXPECT_EQ(tui_test::cells(), before);

    clear_screen(' ', 0x07);
    put_box(5, 5, 2, 4, 1, 0x70);
    EXPECT_EQ(fake::text(5, 4, 6), " \xDA\xC4\xC4\xBF ");
    EXPECT_EQ(fake::text(6, 4, 6), " \xC0\xC4\xC4\xD9 ");
    EXPECT_EQ(fake::text(7, 4, 6), "      ");
}

TEST(PutBox, StyleZeroWritesNulsInTheFrameAttribute)
{
    start();
    put_box(0, 0, 3, 3, 0, 0x70);
    EXPECT_EQ(fake::ch(0, 0), 0);
    EXPECT_EQ(fake::attr(0, 0), 0x70);
    EXPECT_EQ(fake::ch(1, 1), ' ');
    EXPECT_EQ(fake::attr(1, 1), 0x07);
}

TEST(PutBox, IsCutCellByCellAtTheEdge)
{
    start();
    // The box would reach row 26 and column 81. A right side written without a column check would
    // turn up at column 1 of the following row, which is what the last check looks for.
    put_box(22, 77, 5, 5, 2, 0x70);
    EXPECT_EQ(fake::text(22, 76, 4), " \xC9\xCD\xCD");
    EXPECT_EQ(fake::text(23, 76, 4), " \xBA  ");
    EXPECT_EQ(fake::text(24, 76, 4), " \xBA  ");
    EXPECT_EQ(fake::text(23, 0, 3), "   ");  // no right side wrapped round
}

TEST(PutSides, DrawsOnlyTheSides)
{
    start();
    // Four rows from row 1, but the first and last are corner rows and stay untouched, so only
    // rows 2 and 3 get sides.
    put_sides(1, 0, 4, 5, 1, 0x70);
    EXPECT_EQ(fake::text(1, 0, 5), "     ");
    EXPECT_EQ(fake::text(2, 0, 5), "\xB3   \xB3");
    EXPECT_EQ(fake::text(3, 0, 5), "\xB3   \xB3");
    EXPECT_EQ(fake::text(4, 0, 5), "     ");
}

TEST(PutText, BarsSwitchToTheMarkedAttribute)
{
    struct Case {
        const char* text;
        const char* shown;
        const char* attrs;  // a normal, b marked
    };
    // A bar takes no cell and flips between the two attributes. One without a partner marks
    // everything to the end, as in a|b, while a||b flips twice and leaves b normal.
    const Case cases[] = {
        {" |Y|es ", " Yes ", "abaaa"},
        {"OK|<ENTER>|", "OK<ENTER>", "aabbbbbbb"},
        {"|Directory List|", "Directory List", "bbbbbbbbbbbbbb"},
        {"a|b", "ab", "ab"},
        {"a||b", "ab", "aa"},
    };
    for (const Case& c : cases) {
        start();
        put_text(3, 10, c.text, 0x70, 0x71);
        const int n = int(std::string(c.shown).size());
        EXPECT_EQ(fake::text(3, 10, n + 1), std::string(c.shown) + " ") << c.text;
        EXPECT_EQ(tui_test::attr_map(3, 10, n, 0x70, 0x71), c.attrs) << c.text;
        EXPECT_EQ(text_length(c.text), n) << c.text;
    }
}

TEST(PutText, StopsAtTheRightEdge)
{
    start();
    put_text(4, 77, "abcdef", 0x70, 0x71);
    EXPECT_EQ(fake::text(4, 77, 3), "abc");
    EXPECT_EQ(fake::row(5), blank80);
}

TEST(TextLength, CountsAllButBars)
{
    EXPECT_EQ(text_length(""), 0);
    EXPECT_EQ(text_length("|"), 0);
    EXPECT_EQ(text_length("a|b"), 2);
    EXPECT_EQ(text_length(" |Y|es "), 5);
    EXPECT_EQ(text_length("\xB3\xC4"), 2);
}

TEST(CenterText, StartColumns)
{
    struct Case {
        int x, width;
        const char* text;
        int start;
    };
    // The start is x + (width - length) / 2, with the bars left out of the length: |ab| in 10
    // cells from 20 gives 20 + (10 - 2) / 2 = 24.
    const Case cases[] = {
        {20, 10, "abcde", 22},
        {20, 9, "abcd", 22},
        {20, 10, "|ab|", 24},
        {20, 10, "abcdefghijkl", 19},   // longer than the width: starts left of x
        {20, 10, "abcdefghijklm", 19},  // -3 / 2 truncates toward zero
        {0, 80, "", 40},
    };
    for (const Case& c : cases) {
        start();
        center_text(7, c.x, c.width, c.text, 0x70, 0x71);
        int first = 0;
        while (first < 80 && fake::ch(7, first) == ' ')
            ++first;
        if (*c.text)
            EXPECT_EQ(first, c.start) << c.text;
        else
            EXPECT_EQ(fake::row(7), blank80);
    }
}

TEST(PutTextJustified, FillsOnTheChosenSide)
{
    struct Case {
        const char* text;
        int width, left;
        const char* shown;
        const char* attrs;  // a text, b fill
    };
    // The fill is the width minus the visible length: |a|b in 4 cells has 2 letters and 2 dots. A
    // ? is either a marked letter in 0x71, which is not among the two attributes asked for, or an
    // untouched cell in 0x07 behind the text.
    const Case cases[] = {
        {"ab", 5, 1, "ab...", "aabbb"},         {"ab", 5, 0, "...ab", "bbbaa"}, {"|a|b", 4, 1, "ab..", "?abb"},
        {"abcdef", 3, 1, "abcdef ", "aaaaaa?"},  // too long: whole text, no fill
        {"abcdef", 3, 0, "abcdef ", "aaaaaa?"}, {"", 3, 1, "... ", "bbb?"},
    };
    for (const Case& c : cases) {
        start();
        put_text_justified(2, 5, c.text, 0x70, 0x71, c.width, c.left, '.', 0x1F);
        const int n = int(std::string(c.shown).size());
        EXPECT_EQ(fake::text(2, 5, n), c.shown) << c.text << " " << c.left;
        std::string attrs = tui_test::attr_map(2, 5, n, 0x70, 0x1F);
        EXPECT_EQ(attrs, c.attrs) << c.text << " " << c.left;
    }
}

TEST(PutPartText, WritesExactlyCountCells)
{
    struct Case {
        const char* text;
        int count;
        const char* shown;
    };
    // Here the bar is an ordinary character and takes a cell; the text is cut at count or padded
    // to it.
    const Case cases[] = {
        {"abc", 5, "abc.. "}, {"abcdef", 3, "abc   "}, {"a|b", 3, "a|b   "}, {"", 2, "..    "}, {"abc", 0, "      "},
    };
    for (const Case& c : cases) {
        start();
        put_part_text(9, 30, c.text, c.count, 0x4F, '.');
        EXPECT_EQ(fake::text(9, 30, 6), c.shown) << c.text;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(fake::attr(9, 30 + i), i < c.count ? 0x4F : 0x07) << c.text << " cell " << i;
    }
}

TEST(ClearScreen, FillsEveryCell)
{
    start();
    tui_test::fill_pattern();
    clear_screen('\xB1', 0x17);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            ASSERT_EQ(fake::ch(y, x), 0xB1) << y << "," << x;
            ASSERT_EQ(fake::attr(y, x), 0x17) << y << "," << x;
        }
}

TEST(PutFkeys, LaysOutTenLabels)
{
    start();
    tui_test::fill_pattern();
    put_fkeys(0x70, 0x7F, "Help", "Contns", "Index", "", "", "Search", "LdFile", "", "", "");
    // The first field has 7 cells, a digit and six for the label; the other nine have a blank in
    // front, so 8. That is 7 + 9 * 8 = 79, and the one cell left over takes the number attribute.
    EXPECT_EQ(fake::row(24), "1Help  "
                             " 2Contns"
                             " 3Index "
                             " 4      "
                             " 5      "
                             " 6Search"
                             " 7LdFile"
                             " 8      "
                             " 9      "
                             " 0      "
                             " ");
    EXPECT_EQ(tui_test::attr_map(24, 0, 80, 0x70, 0x7F), "abbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "aabbbbbb"
                                                         "a");
}

TEST(PutFkeys, AMarkedSpanInALabelGetsAttributeZero)
{
    start();
    put_fkeys(0x70, 0x7F, "|X|y", "", "", "", "", "", "", "", "", "");
    EXPECT_EQ(fake::text(24, 0, 7), "1Xy    ");
    EXPECT_EQ(fake::attr(24, 1), 0x00);
    EXPECT_EQ(fake::attr(24, 2), 0x7F);
}

// Returns the thumb's place counted from the first cell below the upper arrow, or -1 if there is
// none. It also fails the test on a second thumb, which catches one left behind by an update.
int thumb_row(int y, int x, int height)
{
    int found = -1;
    for (int r = y + 1; r < y + height - 1; ++r) {
        if (fake::ch(r, x) == 0xB2) {
            EXPECT_EQ(found, -1) << "two thumbs";
            found = r - y - 1;
        } else {
            EXPECT_EQ(fake::ch(r, x), 0xB0) << "track row " << r;
        }
    }
    return found;
}

TEST(ScrollBar, ThumbCell)
{
    struct Case {
        int height, pos, total, cell;
    };
    // Two rows go to the arrows, so height 12 has 10 track cells. The expected cell is pos / total
    // as a float, times the track length, cut to a whole number: 199/200 on 20 cells gives 19.9
    // and so 19. Integer arithmetic would put 7 of 10 at cell 7 instead of 6.
    const Case cases[] = {
        {3, 1, 5, 0},       {3, 5, 5, 0},  // one track cell always holds the thumb
        {12, 7, 10, 6},                    // 7/10 as a float is just below 0.7
        {12, 3, 10, 3},                    // 3/10 as a float is just above 0.3
        {12, 10, 10, 9},                   // at the total: 0.99, the last cell
        {12, 11, 10, 9},                   // past the total
        {12, 1, 10, 1},     {12, 1, 100, 0}, {12, 50, 100, 5}, {22, 7, 20, 6},
        {22, 199, 200, 19}, {12, 0, 0, 0},   {12, -3, 10, 0},
    };
    for (const Case& c : cases) {
        start();
        put_scroll_bar(0, 79, c.height, 0x30, c.pos, c.total);
        EXPECT_EQ(thumb_row(0, 79, c.height), c.cell) << c.height << " " << c.pos << "/" << c.total;
    }
}

TEST(ScrollBar, ArrowsTrackAndAttributes)
{
    start();
    put_scroll_bar(2, 40, 5, 0xF4, 1, 3);
    EXPECT_EQ(fake::ch(2, 40), 0x18);
    EXPECT_EQ(fake::ch(6, 40), 0x19);
    // 0xF4 is foreground 4 on background F. Swapped, 4 becomes the background and F loses its top
    // bit to become 7: 0x47. In the same way 0x1F gives 0x71.
    EXPECT_EQ(fake::attr(2, 40), 0x47);  // colours swapped, blink and intensity dropped
    EXPECT_EQ(fake::attr(6, 40), 0x47);
    for (int r = 3; r <= 5; ++r)
        EXPECT_EQ(fake::attr(r, 40), 0xF4);
    EXPECT_EQ(thumb_row(2, 40, 5), 1);

    put_scroll_bar(2, 41, 5, 0x1F, 1, 3);
    EXPECT_EQ(fake::attr(2, 41), 0x71);
}

TEST(ScrollBar, TwoRowsOrFewerDrawNothing)
{
    start();
    const auto before = tui_test::fill_pattern();
    put_scroll_bar(0, 0, 2, 0x30, 1, 2);
    put_scroll_bar(0, 0, 0, 0x30, 1, 2);
    update_scroll_bar(0, 0, 2, 1, 2);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(ScrollBar, UpdateMovesTheThumbAndKeepsAttributes)
{
    start();
    put_scroll_bar(0, 10, 12, 0x30, 1, 10);
    // Shows whether update_scroll_bar rewrites only characters: this attribute must survive the
    // thumb moving from cell 1 to cell 9.
    put_char(5, 10, 0xB0, 0x1F);  // a track cell in another attribute
    update_scroll_bar(0, 10, 12, 10, 10);
    EXPECT_EQ(thumb_row(0, 10, 12), 9);
    EXPECT_EQ(fake::attr(5, 10), 0x1F);
    EXPECT_EQ(fake::attr(10, 10), 0x30);
    EXPECT_EQ(fake::attr(0, 10), 0x03);
}

}  // namespace
