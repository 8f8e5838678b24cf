/*
 * Turns outside bytes into text fit to print, in one pass from left to right. escaped tries each
 * position as a named escape, then as plain ASCII, then as a longer character measured by
 * character_length, and falls back to a hex escape. Nothing is kept between calls.
 */
#include "platform/host/escape.h"

#include <cstdio>

namespace pc {

std::size_t character_length(std::string_view s)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // s must hold at least one byte, as it does when escaped calls with i below the size.
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // what the second byte may be
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        // C2 80 to C2 9F are the C1 controls; C2 A9 passes as U+00A9.
        if (lead == 0xC2)
            low = 0xA0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        // ED A0 80 would be the surrogate U+D800, so the second byte stops at 9Fh.
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut short is not read past its end.
    if (s.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((at(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

namespace {

const char* named_escape(unsigned char c)
{
    switch (c) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    case '\\': return "\\\\";
    default: return nullptr;
    }
}

}  // namespace

std::string escaped(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (const char* named = named_escape(c)) {
            text += named;
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            text += char(c);
            ++i;
        } else if (const std::size_t length = character_length(bytes.substr(i))) {
            text += bytes.substr(i, length);
            i += length;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
            // One byte is passed over and the next tried afresh: C2 41 gives \xc2, then A.
            ++i;
        }
    }
    return text;
}

}  // namespace pc
