/*
 * Draws small help chapters on a simulated text screen and checks put_help cell by cell: its ^
 * codes, tabs, global values, links and paging. Page carries most tests: its constructor writes a
 * chapter to a file, locates it with get_help_info, fills the screen with a pattern and draws.
 * Text starts on row 2, column 1, and cells that still hold the pattern show that nothing was
 * drawn there. Links and global definitions live in process-wide lists, so Page's destructor
 * empties them. The last test draws its own rows and checks highlight_search_text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "help/chapter.h"
#include "help/globals.h"
#include "help/link_node.h"
#include "help/puthelp.h"
#include "tests/help/help_fixture.h"
#include "tests/support/halted.h"
#include "tests/tui/screen_fixture.h"
#include "tui/draw.h"

namespace {

using help_test::chapter;
using help_test::HelpTest;

constexpr unsigned char text_attr = 0x17;  // help_text_color of the colour palette
constexpr unsigned char link_attr = 0x1E;  // help_link_color

// Draws chapter "C" of a file holding lines, from line top, over a patterned
// screen.
struct Page {
    HelpTest t;
    std::string file;
    long offset = 0;
    int lines = 0;
    // The pattern as it was before drawing, two bytes per cell: the character, then its attribute.
    // Cell (r, x) starts at 2 * (r * 80 + x).
    std::vector<std::uint8_t> before;

    explicit Page(const std::vector<std::string>& text, int top = 0, const std::string& globals = "")
    {
        // Definitions have to be loaded before put_help runs, because ^G references are replaced
        // by their values while drawing.
        if (!globals.empty()) {
            t.dir.write("HELP.GLB", globals);
            load_help_global_file();
        }
        // A second chapter follows directly, so that drawing past the end of C would show up as
        // foreign text.
        file = t.use("T.HLP", chapter("C", text) + chapter("NEXT Next", {"next chapter"}));
        char title[help_title_size] = "";
        int search_line;
        get_help_info(file.c_str(), "C", "", title, &offset, &lines, &search_line);
        // Filled last before drawing, so that any difference from the pattern comes from put_help.
        before = tui_test::fill_pattern();
        put_help(file.c_str(), offset, lines, top);
    }
    // The lists are globals and would outlive the Page. Clearing both pointers keeps a later test
    // from walking a destroyed chain.
    ~Page()
    {
        unload_help_global_file();
        destroy_link_chain(start_link);
        start_link = end_link = nullptr;
    }
    // Text row r, columns 1 to 78.
    static std::string row(int r) { return fake::text(r, 1, 78); }
    // Looks at all 80 columns, frame and scroll bar columns included, and at attributes as well as
    // characters, so a blank drawn over the row counts as a change.
    bool untouched(int r) const
    {
        for (int x = 0; x < 80; ++x)
            if (fake::ch(r, x) != before[2 * (r * 80 + x)] || fake::attr(r, x) != before[2 * (r * 80 + x) + 1])
                return false;
        return true;
    }
};

// text may hold at most 78 characters; beyond that the unsigned subtraction wraps to a huge count.
std::string padded(const std::string& text)
{
    return text + std::string(78 - text.size(), ' ');
}

TEST(PutHelp, AnOverlongLineShowsWhatFitsAndTheRestIsDropped)
{
    const std::string hundred = std::string(78, 'a') + std::string(22, 'b');
    Page p({hundred, "second"});
    EXPECT_EQ(Page::row(2), std::string(78, 'a'));
    EXPECT_EQ(Page::row(3), padded("second"));
    EXPECT_TRUE(p.untouched(4));
    EXPECT_TRUE(p.untouched(2) == false);
    // Row 2 begins at cell 2 * 80 = 160 and its column 79 is cell 239; the factor 2 skips the
    // attribute bytes.
    EXPECT_EQ(fake::ch(2, 0), p.before[2 * 160]);   // the frame column stays
    EXPECT_EQ(fake::ch(2, 79), p.before[2 * 239]);  // and so does the bar's
}

TEST(PutHelp, TabsStopEveryEightColumns)
{
    Page p({"ab\tc", "abcdefgh\td", "\tx"});
    EXPECT_EQ(Page::row(2).substr(0, 10), "ab      c ");         // 6 spaces from column 3 to column 9
    EXPECT_EQ(Page::row(3).substr(0, 17), "abcdefgh        d");  // 8 from column 9
    EXPECT_EQ(Page::row(4).substr(0, 9), "        x");
}

TEST(PutHelp, AttributeCodes)
{
    struct Case {
        const char* line;
        const char* shown;
        unsigned char attr;  // of the last character shown
    };
    // The reversals swap the three colour bits of the two halves and drop brightness and blinking:
    // 1F becomes 71, and 9C becomes 41.
    const Case cases[] = {
        {"^A1Ex", "x", 0x1E},        {"^AZ1x", "x", text_attr},  // no hex digits: both characters dropped
        {"^a1ex", "1ex", text_attr},                             // an unknown code: "^a" goes, "1ex" shows
        {"^A1F^Rx", "x", 0x71},      {"^A9C^rx", "x", 0x41},    {"^1x", "x", 0x1B},       {"^2x", "x", 0x1C},
        {"^3x", "x", 0x7F},          {"^1^0x", "x", text_attr}, {"^A10^Bx", "x", 0x18},   {"^A1F^bx", "x", 0x17},
        {"^A10^Kx", "x", 0x90},      {"^A90^kx", "x", 0x10},    {"^C41", "A", text_attr}, {"^A1E^C41", "A", 0x1E},
        {"^CZZx", "x", text_attr},   {"^^", "^", text_attr},    {"^xy", "y", text_attr},
    };
    for (const Case& c : cases) {
        Page p({c.line});
        const std::string shown = Page::row(2);
        EXPECT_EQ(shown.substr(0, std::strlen(c.shown)), c.shown) << c.line;
        // Text begins in column 1, so the length of shown is also the column of its last
        // character.
        EXPECT_EQ(fake::attr(2, int(std::strlen(c.shown))), c.attr) << c.line;
    }
}

TEST(PutHelp, TheAttributeLastsFromRowToRowAndARowEndsInTheTextColour)
{
    // ^1 is still in force at the start of the second line, although the unused end of the first
    // row was filled in the plain text colour; it takes ^0 to end it.
    Page p({"^1blue", "still", "^0plain"});
    EXPECT_EQ(fake::attr(3, 1), 0x1B);
    EXPECT_EQ(fake::attr(2, 40), text_attr);  // the rest of a row is filled in help_text_color
    EXPECT_EQ(fake::attr(4, 1), text_attr);
}

TEST(PutHelp, GlobalsWithAndWithoutWidths)
{
    struct Case {
        const char* line;
        std::string shown;
    };
    // A negative width pads on the left and a positive one on the right. A value longer than its
    // width is shown whole. The huge width stops at the row's end: the bracket, 42 and 75 spaces
    // make 78 columns.
    const Case cases[] = {
        {"[^G-5\"N\"]", "[   42]"},
        {"[^G5\"N\"]", "[42   ]"},
        {"[^G\"N\"]", "[42]"},
        {"[^G5\"SEVEN\"]", "[1234567]"},
        {"[^G3\"UNDEFINED\"]", "[   ]"},                         // nothing, but its width
        {"[^G99999999999\"N\"]", "[42" + std::string(75, ' ')},  // no more than the row holds
        {"[^G5x]", "[x]"},                                       // no quote: no reference
        {"[^G\"N", "["},                                         // no closing quote: the rest of the line goes
        {"^A1E^G\"N\"x", "42x"},
    };
    for (const Case& c : cases) {
        // The second line shows that a broken reference costs at most its own line. In the
        // definitions, the first field is the name and the third the value drawn.
        Page p({c.line, "after"}, 0, "N,T,42\r\nSEVEN,T,1234567\r\n");
        EXPECT_EQ(Page::row(2).substr(0, c.shown.size()), c.shown) << c.line;
        EXPECT_EQ(Page::row(3).substr(0, 5), "after") << c.line;
    }
    Page colour({"^A1E^G\"N\"x"}, 0, "N,T,42\r\n");
    EXPECT_EQ(fake::attr(2, 1), 0x1E);
}

TEST(PutHelp, ALinkIsRecordedAndDrawnInTheLinkColour)
{
    // Five empty lines put the link on row 2 + 5 = 7, and four spaces put it in column 5. Its nine
    // letters fill columns 5 to 13, so column 14 is back in the text colour. The ! marks the next
    // letter as quick key and is not drawn.
    Page p({"", "", "", "", "", "    @TONES[!Tone list] and @@ and @CTCSS[T^^S] end"});
    ASSERT_NE(start_link, nullptr);
    const link_node& tones = *start_link;
    EXPECT_STREQ(tones.target, "TONES");
    EXPECT_EQ(tones.y, 7);
    EXPECT_EQ(tones.x, 5);
    EXPECT_EQ(tones.width, 9);
    EXPECT_EQ(tones.quick_key, 'T');
    EXPECT_EQ(Page::row(7).substr(0, 29), "    Tone list and @ and T^S e");
    for (int x = 5; x < 14; ++x)
        EXPECT_EQ(fake::attr(7, x), link_attr) << x;
    EXPECT_EQ(fake::attr(7, 14), text_attr);
    ASSERT_NE(tones.next, nullptr);
    EXPECT_STREQ(tones.next->target, "CTCSS");
    EXPECT_EQ(tones.next->quick_key, 0);
    EXPECT_EQ(tones.next->width, 3);
    EXPECT_EQ(end_link, tones.next);
}

TEST(PutHelp, LinkTextCodesAndBrokenLinks)
{
    struct Case {
        const char* line;
        const char* shown;
        int links;
    };
    const Case cases[] = {
        {"a @NOBRACKET then text", "a ", 0},  // the target and the rest of the line go
        {"@X[!quick]", "quick", 1},
        {"@X[!q]", "q", 1},
        {"@X[^C41^xB@@C@yD]", "AB@CD", 1},
        {"@X[unclosed", "unclosed", 1},
        {"@X[]e", "e", 1},
        {"@X[^G\"N\"!]", "42!", 1},
        {"@X[a\tb]", "a\tb", 1},  // a tab is written as it is
        {"@", "", 0},
    };
    for (const Case& c : cases) {
        Page p({c.line, "after"}, 0, "N,T,42\r\n");
        EXPECT_EQ(Page::row(2).substr(0, std::strlen(c.shown)), c.shown) << c.line;
        EXPECT_EQ(Page::row(3).substr(0, 5), "after") << c.line;
        int n = 0;
        // Walks the chain that drawing has just built; it is null when the line held no usable
        // link.
        for (const link_node* l = start_link; l; l = l->next)
            ++n;
        EXPECT_EQ(n, c.links) << c.line;
    }
    Page empty({"@X[]"});
    EXPECT_EQ(start_link->width, 1);  // nothing drawn: it keeps width 1
    // The x is in column 1, the value 42 in columns 2 and 3, and the y after the link in column 4.
    Page global({"x@X[^G\"N\"]y"}, 0, "N,T,42\r\n");
    EXPECT_EQ(fake::attr(2, 2), link_attr);
    EXPECT_EQ(fake::attr(2, 4), text_attr);  // the attribute is back after the global
}

TEST(PutHelp, AShortChapterDrawsItsLinesAndLeavesTheRowsBelow)
{
    Page p(help_test::numbered_lines(15));
    EXPECT_EQ(Page::row(2), padded("line 0"));
    EXPECT_EQ(Page::row(16), padded("line 14"));
    for (int r = 17; r <= 24; ++r)
        EXPECT_TRUE(p.untouched(r)) << r;  // not even the next chapter's header
    EXPECT_TRUE(p.untouched(0) && p.untouched(1));
}

TEST(PutHelp, APageOfALongChapterFromItsTopLine)
{
    Page p(help_test::numbered_lines(100), 79);
    EXPECT_EQ(Page::row(2), padded("line 79"));
    EXPECT_EQ(Page::row(22), padded("line 99"));
    EXPECT_TRUE(p.untouched(23));
    Page q(help_test::numbered_lines(100), 10);
    EXPECT_EQ(Page::row(22), padded("line 30"));
}

TEST(PutHelp, CodesNeverSwallowTheEndOfALine)
{
    // Each text stops in the middle of a code. If a code took the line end as its argument,
    // "second" would move up into row 2.
    for (const char* cut : {"x^", "x^A", "x^A1", "x^C", "x^G", "x^G-12", "x@", "x@X[^", "x@X[@", "x@X[!"}) {
        Page p({cut, "second", "third"});
        EXPECT_EQ(Page::row(2).substr(0, 1), "x") << cut;
        EXPECT_EQ(Page::row(3), padded("second")) << cut;
        EXPECT_EQ(Page::row(4), padded("third")) << cut;
        EXPECT_TRUE(p.untouched(5)) << cut;
    }
}

TEST(PutHelp, ALineOfMoreThan254CharactersGoesOnAsANewRow)
{
    // The first 254 characters count as one line, of which 78 are shown and 176 dropped; "bc"
    // becomes a line of its own, which makes three with "next".
    Page p({std::string(254, 'a') + "bc", "next"});
    EXPECT_EQ(p.lines, 3);
    EXPECT_EQ(Page::row(2), std::string(78, 'a'));
    EXPECT_EQ(Page::row(3), padded("bc"));
    EXPECT_EQ(Page::row(4), padded("next"));
}

TEST(PutHelp, AnEmptyChapterDrawsNothing)
{
    Page p({});
    EXPECT_EQ(p.lines, 0);
    for (int r = 0; r < 25; ++r)
        EXPECT_TRUE(p.untouched(r)) << r;
}

TEST(PutHelp, AFileChangedSinceItsChapterWasFoundShowsNoHeaderAndAShrunkOneEndsTheProgram)
{
    Page p({"one", "two", "three"});
    // C's header is unchanged, so the old offset still leads to its first line, but the old count
    // of three lines now reaches into the next chapter.
    p.t.dir.write("T.HLP", chapter("C", {"one"}) + chapter("NEXT Next", {"next chapter"}));
    p.before = tui_test::fill_pattern();
    put_help(p.file.c_str(), p.offset, p.lines, 0);
    EXPECT_EQ(Page::row(2), padded("one"));
    EXPECT_TRUE(p.untouched(3));

    Page q(help_test::numbered_lines(40), 0);
    q.t.dir.write("T.HLP", chapter("C", {"short"}));
    q.t.script.keys = {0x011B, 0x011B};  // for the assertion panels
    EXPECT_EQ(fake::halted_status([&] { put_help(q.file.c_str(), q.offset, q.lines, 19); }), 3);
    EXPECT_NE(q.t.script.console_text.find("Module: puthelp,"), std::string::npos);
    // With the file gone altogether, the same offset and count have to end in the same exit
    // status.
    std::remove((q.t.dir.path() + "/T.HLP").c_str());
    EXPECT_EQ(fake::halted_status([&] { put_help(q.file.c_str(), q.offset, q.lines, 0); }), 3);
}

TEST(HighlightSearchText, MarksTheFirstOccurrenceOnTheRow)
{
    HelpTest t;
    // Swapping the halves of 17h gives 71h, and the blink bit 80h makes it F1h.
    constexpr unsigned char marked = 0xF1;  // 17h reversed, blinking
    struct Case {
        std::string row;
        std::string text;
        int column;  // where the mark starts, 0 for none
        int length;
    };
    // These cover a match that ignores case and marks just the first of two, one that ends in the
    // last text column, one that fills the row, and a search text one character longer than the
    // row's text.
    const Case cases[] = {
        {"a Tone and a tone", "TONE", 3, 4},
        {std::string(74, '.') + "tone", "tone", 75, 4},  // ending in column 78
        {std::string(78, 'x'), std::string(78, 'x'), 1, 78},
        {std::string(77, 'x'), std::string(78, 'x'), 0, 0},
        {"nothing here", "tone", 0, 0},
    };
    for (const Case& c : cases) {
        // Gives all 80 cells the same attribute first, so that the loop below can check the whole
        // row and not just the text.
        put_area(5, 0, 1, 80, 3, ' ', text_attr);
        put_text(5, 1, c.row.c_str(), text_attr, text_attr);
        put_char(5, 79, 't', text_attr);  // the frame column is no text
        highlight_search_text(5, c.text.c_str());
        for (int x = 0; x < 80; ++x) {
            const bool inside = c.column && x >= c.column && x < c.column + c.length;
            EXPECT_EQ(fake::attr(5, x), inside ? marked : text_attr) << c.text << " " << x;
        }
        // Marking changes attributes alone; the row keeps its own letters and case.
        EXPECT_EQ(fake::text(5, 1, int(c.row.size())), c.row);
    }
}

}  // namespace
