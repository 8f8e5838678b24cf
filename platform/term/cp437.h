// Code page 437, the character set of the PC's text screen, as Unicode.
// The terminal is the only place where the system's text becomes UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::term {

// The glyph the PC shows for a character byte: 00h is blank, 01h-1Fh and
// 7Fh are the PC's symbols (09h is a circle, 18h an up arrow), not controls.
char32_t cp437_glyph(std::uint8_t ch);

// The code page 437 byte that shows this character; -1 when none does.
int cp437_from_unicode(char32_t c);

std::string utf8(char32_t c);
std::string cp437_to_utf8(std::string_view text);

}  // namespace pc::term
