/*
 * Checks how a text screen held as character and attribute bytes becomes runs of glyphs and a
 * cursor, with no terminal needed. The presenter tests fill a Screen, present it to a Recorder and
 * look at what arrived. A presenter sends only what differs from its last present, so tests of
 * differences present once to set that baseline, clear the recorder, then present again with or
 * without a change. The other tests call the conversions of attributes and cursor shapes directly,
 * from tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/term/cp437.h"
#include "platform/term/screen.h"

namespace {

using namespace pc::term;

// Records what the presenter sends, as text.
struct Recorder : ScreenSink {
    struct Run {
        int row, column;
        std::vector<Glyph> glyphs;
        std::string text() const
        {
            std::string s;
            for (const Glyph& g : glyphs)
                s += utf8(g.ch);
            return s;
        }
    };
    std::vector<Run> runs;
    std::vector<Cursor> cursors;

    // The glyphs are copied out of the span, so a run can still be looked at after present has
    // returned.
    void put_run(int row, int column, std::span<const Glyph> run) override
    {
        runs.push_back({row, column, {run.begin(), run.end()}});
    }
    void place_cursor(const Cursor& cursor) override { cursors.push_back(cursor); }
    void clear()
    {
        runs.clear();
        cursors.clear();
    }
};

struct Screen {
    // Two bytes a cell, character then attribute, row after row: row 2, column 7 is cell 167,
    // bytes 334 and 335.
    std::array<std::uint8_t, screen_bytes> cells;
    Screen()
    {
        for (int i = 0; i < screen_rows * screen_columns; ++i) {
            cells[2 * i] = ' ';
            cells[2 * i + 1] = 0x07;
        }
    }
    // Nothing is clipped: text past column 79 runs on into the next row, and the last character
    // must fall within the screen. Three characters at row 24, column 77 just fill it.
    void put(int row, int column, const std::string& text, std::uint8_t attr)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            cells[2 * (row * screen_columns + column + i)] = std::uint8_t(text[i]);
            cells[2 * (row * screen_columns + column + i) + 1] = attr;
        }
    }
};

constexpr Cursor home{0, 0, CursorLook::underline};

TEST(TermScreen, FirstPresentSendsEveryRowWhole)
{
    Screen s;
    s.put(0, 0, "  File", 0x70);
    Presenter p;
    Recorder r;
    EXPECT_TRUE(p.present(s.cells.data(), home, Rendering::colour, r));
    ASSERT_EQ(r.runs.size(), 25u);
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(r.runs[row].row, row);
        EXPECT_EQ(r.runs[row].column, 0);
        EXPECT_EQ(r.runs[row].glyphs.size(), 80u);
    }
    EXPECT_EQ(r.runs[0].text().substr(0, 6), "  File");
    EXPECT_EQ(r.cursors, std::vector<Cursor>{home});
}

TEST(TermScreen, UnchangedScreenSendsNothing)
{
    Screen s;
    Presenter p;
    Recorder r;
    p.present(s.cells.data(), home, Rendering::colour, r);
    r.clear();
    EXPECT_FALSE(p.present(s.cells.data(), home, Rendering::colour, r));
    EXPECT_TRUE(r.runs.empty());
    EXPECT_TRUE(r.cursors.empty());
}

TEST(TermScreen, CursorMoveAloneSendsOnlyTheCursor)
{
    Screen s;
    Presenter p;
    Recorder r;
    p.present(s.cells.data(), home, Rendering::colour, r);
    r.clear();
    const Cursor moved{3, 10, CursorLook::block};
    EXPECT_TRUE(p.present(s.cells.data(), moved, Rendering::colour, r));
    EXPECT_TRUE(r.runs.empty());
    EXPECT_EQ(r.cursors, std::vector<Cursor>{moved});
}

TEST(TermScreen, OnlyChangedRunsAreSent)
{
    Screen s;
    Presenter p;
    Recorder r;
    p.present(s.cells.data(), home, Rendering::colour, r);
    r.clear();
    // Columns 10 and 11 make one run and column 20 another, as the unchanged cells between them
    // are not sent.
    s.put(5, 10, "AB", 0x07);
    s.put(5, 20, "C", 0x07);
    s.put(24, 77, "xyz", 0x1F);
    s.put(7, 0, " ", 0x70);  // the attribute alone changed
    p.present(s.cells.data(), home, Rendering::colour, r);
    // Runs come by row, then by column, whatever the order of the writes: row 7 was written last
    // but arrives before row 24.
    ASSERT_EQ(r.runs.size(), 4u);
    EXPECT_EQ(r.runs[0].row, 5);
    EXPECT_EQ(r.runs[0].column, 10);
    EXPECT_EQ(r.runs[0].text(), "AB");
    EXPECT_EQ(r.runs[1].column, 20);
    EXPECT_EQ(r.runs[1].text(), "C");
    EXPECT_EQ(r.runs[2].row, 7);
    EXPECT_EQ(r.runs[2].text(), " ");
    EXPECT_EQ(r.runs[3].row, 24);
    EXPECT_EQ(r.runs[3].column, 77);
    EXPECT_EQ(r.runs[3].text(), "xyz");
    EXPECT_EQ(r.cursors.size(), 1u);  // the runs moved the terminal's cursor
}

TEST(TermScreen, InvalidateOrNewRenderingSendsAllAgain)
{
    Screen s;
    Presenter p;
    Recorder r;
    p.present(s.cells.data(), home, Rendering::colour, r);
    r.clear();
    // Cells and cursor stay as they were, so only the dropped baseline can cause the full send.
    p.invalidate();
    p.present(s.cells.data(), home, Rendering::colour, r);
    EXPECT_EQ(r.runs.size(), 25u);
    EXPECT_EQ(r.cursors.size(), 1u);
    r.clear();
    // A new rendering counts as a change of every cell, though no byte of the screen differs.
    p.present(s.cells.data(), home, Rendering::mono, r);
    EXPECT_EQ(r.runs.size(), 25u);
}

TEST(TermScreen, BoxCharactersAndSymbolsAsGlyphs)
{
    Screen s;
    s.put(2, 0, "\xDA\xC4\xBF\x18\x19\xB0\xB2", 0x70);
    // A zero byte shows as a blank, the space that ends the expected text.
    s.cells[2 * (2 * 80 + 7)] = 0x00;
    Presenter p;
    Recorder r;
    p.present(s.cells.data(), home, Rendering::colour, r);
    const std::string expected = "\u250C\u2500\u2510\u2191\u2193\u2591\u2593 ";
    // The length is in UTF-8 bytes: seven glyphs of three bytes and a space make 22.
    EXPECT_EQ(r.runs[2].text().substr(0, expected.size()), expected);
}

// The low four bits are the foreground, the next three the background. The PC has blue in bit 0
// and red in bit 2, the terminal's palette the reverse, so these two bits change places: in 0x1E
// the foreground 14 (1110) becomes 11 (1011) and the background 1 becomes 4.
TEST(TermScreen, ColourAttributes)
{
    struct Case {
        std::uint8_t attr;
        Style style;
    };
    const Case cases[] = {
        {0x07, {7, 0}},   // light grey on black
        {0x70, {0, 7}},   // black on light grey
        {0x1F, {15, 4}},  // bright white on blue
        {0x4F, {15, 1}},  // bright white on red
        {0x1E, {11, 4}},  // yellow on blue
        {0x2F, {15, 2}},  // bright white on green
        {0x3F, {15, 6}},  // bright white on cyan
        {0x08, {8, 0}},   // dark grey shadow
        {0x71, {4, 7}},   // blue on light grey
        {0x1C, {9, 4}},   // light red on blue
        {0xCE, {11, 1}},  // blink ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(style_of(c.attr, Rendering::colour), c.style) << std::hex << int(c.attr);
}

TEST(TermScreen, MonochromeAttributes)
{
    struct Case {
        std::uint8_t attr;
        bool bold, underline, reverse, invisible;
    };
    const Case cases[] = {
        {0x07, false, false, false, false}, {0x0F, true, false, false, false}, {0x70, false, false, true, false},
        {0x01, false, true, false, false},  {0x09, true, true, false, false},  {0x00, false, false, false, true},
        {0x08, false, false, false, true},  {0x71, false, true, false, false},  // background neither black nor grey
        {0x1F, true, false, false, false},
    };
    // The colours stay 7 on 0 and the flags alone carry the attribute. An invisible cell becomes a
    // space in the default style, so its character never reaches the terminal.
    for (const Case& c : cases) {
        const Glyph g = glyph_of('X', c.attr, Rendering::mono);
        const Style expected{7, 0, c.bold, c.underline, c.reverse};
        EXPECT_EQ(g.style, c.invisible ? Style{} : expected) << std::hex << int(c.attr);
        EXPECT_EQ(g.ch, c.invisible ? U' ' : U'X') << std::hex << int(c.attr);
    }
}

// The high byte holds the first scan line and, in bits 5-6, the hiding bits; the low byte holds
// the last line. 0x2607 has 01 in those bits and is hidden, 0x0607 starts low in the cell and is
// an underline, 0x0007 starts at the top and is a block.
TEST(TermScreen, CursorShapes)
{
    struct Case {
        std::uint16_t shape;
        CursorLook look;
    };
    const Case cases[] = {
        {0x2000, CursorLook::hidden},    {0x2607, CursorLook::hidden}, {0x0607, CursorLook::underline},
        {0x0B0C, CursorLook::underline}, {0x0007, CursorLook::block},  {0x000C, CursorLook::block},
        {0x6000, CursorLook::block},  // bits 5-6 = 11 does not hide
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursor_look(c.shape), c.look) << std::hex << c.shape;
}

TEST(TermScreen, CursorOffTheScreenIsHidden)
{
    // Every hidden cursor has this one value, its position dropped, so two of them compare equal
    // wherever they were.
    const Cursor hidden{0, 0, CursorLook::hidden};
    EXPECT_EQ(bios_cursor(25, 0, 0x0607), hidden);
    EXPECT_EQ(bios_cursor(0, 80, 0x0607), hidden);
    EXPECT_EQ(bios_cursor(10, 10, 0x2000), hidden);
    EXPECT_EQ(bios_cursor(24, 79, 0x0007), (Cursor{24, 79, CursorLook::block}));
}

TEST(TermScreen, HiddenCursorMovingIsNoChange)
{
    Screen s;
    Presenter p;
    Recorder r;
    p.present(s.cells.data(), bios_cursor(3, 3, 0x2000), Rendering::colour, r);
    r.clear();
    // Both positions give the same hidden cursor, so the presenter finds nothing to send.
    EXPECT_FALSE(p.present(s.cells.data(), bios_cursor(9, 9, 0x2000), Rendering::colour, r));
    EXPECT_TRUE(r.cursors.empty());
}

}  // namespace
