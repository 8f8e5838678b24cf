/*
 * Pins the mapping between code page 437 bytes and Unicode in both directions, and the UTF-8 text
 * built from it. A table fixes chosen glyphs, two sweeps over 1 to 255 show them distinct,
 * printable and reversible, and the last test checks encoded strings.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/term/cp437.h"

namespace {

using pc::term::cp437_glyph;

TEST(TermCp437, GlyphsAsThePcShowsThem)
{
    struct Case {
        std::uint8_t ch;
        char32_t glyph;
    };
    const Case cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x09, U'\u25CB'}, {0x11, U'\u25C4'}, {0x18, U'\u2191'},
        {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x41, U'A'},      {0x7C, U'|'},      {0x7F, U'\u2302'},
        {0x82, U'\u00E9'}, {0x9C, U'\u00A3'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'},
        {0xB3, U'\u2502'}, {0xB7, U'\u2556'}, {0xBA, U'\u2551'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'},
        {0xCD, U'\u2550'}, {0xD4, U'\u2558'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
        {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437_glyph(c.ch), c.glyph) << std::hex << int(c.ch);
}

TEST(TermCp437, EveryByteHasItsOwnPrintableGlyph)
{
    std::set<char32_t> seen;
    // Byte 0 is left out because it shows as a space, as 20h does: it would break the uniqueness
    // here and the round trip in the next test.
    for (int i = 1; i < 256; ++i) {
        const char32_t g = cp437_glyph(std::uint8_t(i));
        EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "control character for " << std::hex << i;
        EXPECT_TRUE(seen.insert(g).second) << "glyph shared by " << std::hex << i;
    }
}

TEST(TermCp437, UnicodeMapsBack)
{
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(pc::term::cp437_from_unicode(cp437_glyph(std::uint8_t(i))), i);
    EXPECT_EQ(pc::term::cp437_from_unicode(U' '), 0x20);
    EXPECT_EQ(pc::term::cp437_from_unicode(U'\u20AC'), -1);  // euro sign
}

TEST(TermCp437, Utf8)
{
    EXPECT_EQ(pc::term::cp437_to_utf8("A\xB3\xDA\x01 "), "A\u2502\u250C\u263A ");
    EXPECT_EQ(pc::term::utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
    // The explicit length keeps the NUL in the view; made from the bare literal, the view would be
    // empty.
    EXPECT_EQ(pc::term::cp437_to_utf8(std::string_view("\0", 1)), " ");
}

}  // namespace
