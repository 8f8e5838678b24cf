/*
 * Translates between the PC's character bytes, Unicode and UTF-8. One table of 256 glyphs, indexed
 * by the byte, holds the whole mapping. Text on its way out goes from byte to glyph to UTF-8,
 * while the key decoder goes the other way for typed and pasted characters, through a sorted copy
 * of the same table that is built at first use and shared by later calls.
 */
#include "platform/term/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pc::term {

namespace {

constexpr std::array<char32_t, 256> glyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',  U'◘', U'○', U'◙', U'♂', U'♀',  U'♪', U'♫', U'☼',       // 00
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',  U'↑', U'↓', U'→', U'←', U'∟',  U'↔', U'▲', U'▼',       // 10
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',',  U'-', U'.', U'/',       // 20
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<',  U'=', U'>', U'?',       // 30
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L',  U'M', U'N', U'O',       // 40
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',       // 50
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l',  U'm', U'n', U'o',       // 60
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|',  U'}', U'~', U'⌂',       // 70
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',  U'ê', U'ë', U'è', U'ï', U'î',  U'ì', U'Ä', U'Å',       // 80
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù',  U'ÿ', U'Ö', U'Ü', U'¢', U'£',  U'¥', U'₧', U'ƒ',       // 90
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',  U'¿', U'⌐', U'¬', U'½', U'¼',  U'¡', U'«', U'»',       // A0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',  U'╕', U'╣', U'║', U'╗', U'╝',  U'╜', U'╛', U'┐',       // B0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',  U'╚', U'╔', U'╩', U'╦', U'╠',  U'═', U'╬', U'╧',       // C0
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',  U'╪', U'┘', U'┌', U'█', U'▄',  U'▌', U'▐', U'▀',       // D0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ',  U'Φ', U'Θ', U'Ω', U'δ', U'∞',  U'φ', U'ε', U'∩',       // E0
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',  U'°', U'∙', U'·', U'√', U'ⁿ',  U'²', U'■', U'\u00A0',  // F0
};

// (character, byte) sorted by character, for the way back; 00h is left
// out, since its blank belongs to 20h.
using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 255>;

const Reverse& reverse_table()
{
    static const Reverse table = [] {
        Reverse t{};
        for (int i = 1; i < 256; ++i)
            t[i - 1] = {glyphs[i], std::uint8_t(i)};
        // Pairs compare by character first, which gives the order that the binary search in
        // cp437_from_unicode depends on.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

}  // namespace

char32_t cp437_glyph(std::uint8_t ch)
{
    return glyphs[ch];
}

int cp437_from_unicode(char32_t c)
{
    const Reverse& t = reverse_table();
    auto it = std::lower_bound(t.begin(), t.end(), c, [](const auto& e, char32_t v) { return e.first < v; });
    // lower_bound stops at the first entry not below c, which may be a larger character or the
    // end, so both are ruled out. U+00E9 gives 82h; a control character such as U+0009 gives -1,
    // since the table holds glyphs in those places.
    return it != t.end() && it->first == c ? it->second : -1;
}

std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2588, the full block, becomes E2 96 88.
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// Control bytes become glyphs too: 0Ah comes out as U+25D9, not as a line end. Text whose line
// ends must work needs them handled apart, as console_text does.
std::string cp437_to_utf8(std::string_view text)
{
    std::string s;
    for (char ch : text)
        s += utf8(cp437_glyph(std::uint8_t(ch)));
    return s;
}

}  // namespace pc::term
