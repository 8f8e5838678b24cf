/*
 * Checks that text from outside can be shown on a terminal without its control bytes taking
 * effect, while readable UTF-8 passes unchanged. The first test compares exact results from a
 * table, with rows on both sides of each limit of valid UTF-8. The second runs all 65536 byte
 * pairs and checks only that no control is left in the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host/escape.h"

namespace {

using pc::escaped;

TEST(HostEscape, ControlsAndInvalidUtf8AreEscapedAndPrintableTextStays)
{
    struct Case {
        const char* what;
        std::string raw;
        // Written as C++ source, so "\\x9b" here is the four characters \x9b and "\\\\" is two
        // backslashes.
        std::string shown;
    };
    // A hex escape in C++ takes every hex digit that follows, so "\x9b" and "2J" are separate
    // literals; joined, the 2 would become part of the number. The row with a NUL gives its length
    // of 4, because a string made from the bare literal would end at that NUL.
    const Case cases[] = {
        {"plain", "radio-1 (copy).csv", "radio-1 (copy).csv"},
        {"empty", "", ""},
        {"backslash", "C:\\TABLES\\A.TXT", "C:\\\\TABLES\\\\A.TXT"},
        {"an escape that looks like one", "a\\x1bb", "a\\\\x1bb"},
        {"ESC", "\x1b", "\\e"},
        {"CSI by ESC [", "\x1b[2J.csv", "\\e[2J.csv"},
        {"OSC to BEL", "\x1b]0;X\a.csv", "\\e]0;X\\a.csv"},
        {"OSC to ST", "\x1b]0;X\x1b\\", "\\e]0;X\\e\\\\"},
        {"named controls", "\b\t\n\v\f\r", "\\b\\t\\n\\v\\f\\r"},
        {"other C0 controls", std::string("\x00\x01\x1a\x1f", 4), "\\x00\\x01\\x1a\\x1f"},
        {"space and tilde stay, DEL does not", " ~\x7f", " ~\\x7f"},
        {"CSI as the single byte 9Bh",
         "\x9b"
         "2J",
         "\\x9b2J"},
        {"C1 CSI as UTF-8",
         "\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},
        {"first C1 control as UTF-8", "\xc2\x80", "\\xc2\\x80"},
        {"last C1 control as UTF-8", "\xc2\x9f", "\\xc2\\x9f"},
        {"the first letter after C1", "\xc2\xa0\xc2\xbf", "\xc2\xa0\xc2\xbf"},
        {"letters of two, three and four bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xbb",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xbb"},
        {"highest letters of each length", "\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         "\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf"},
        {"lone continuation byte", "a\x80z", "a\\x80z"},
        {"last continuation byte alone", "\xbf", "\\xbf"},
        {"overlong slash in two bytes", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong ESC in two bytes", "\xc1\x9b", "\\xc1\\x9b"},
        {"overlong in three bytes", "\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"},
        {"shortest three bytes", "\xe0\xa0\x80", "\xe0\xa0\x80"},
        {"overlong in four bytes", "\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        {"shortest four bytes", "\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"last before the surrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"lead bytes that begin nothing", "\xf5\x80\x80\x80\xfe\xff", "\\xf5\\x80\\x80\\x80\\xfe\\xff"},
        {"truncated at the end", "ab\xe2\x82", "ab\\xe2\\x82"},
        {"truncated before ASCII", "\xe2\x82z", "\\xe2\\x82z"},
        {"truncated before ESC", "\xc3\x1b[m", "\\xc3\\e[m"},
        {"code page 437 bytes",
         "CH\xb3"
         "A",
         "CH\\xb3A"},
    };
    // The label is printed rather than the raw text, which would send its control bytes to the
    // terminal on a failure.
    for (const Case& c : cases)
        EXPECT_EQ(escaped(c.raw), c.shown) << c.what;
}

TEST(HostEscape, NoControlByteSurvivesAnyInput)
{
    // Every byte alone and after each lead byte: the result holds no byte
    // below 20h, no 7Fh and no C2 80..9F.
    for (int lead = 0; lead < 256; ++lead)
        for (int b = 0; b < 256; ++b) {
            // The braces build the string from two characters, so a NUL in either place is kept
            // and tested like the other bytes.
            const std::string shown = escaped(std::string{char(lead), char(b)});
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // Plain char may be signed: C3h would then be negative and fail the test against
                // 20h although it is a valid lead byte.
                const unsigned char c = static_cast<unsigned char>(shown[i]);
                ASSERT_TRUE(c >= 0x20 && c != 0x7F) << std::hex << lead << " " << b;
                // C2h followed by 80h to 9Fh is a C1 control in UTF-8. The pair C2 9B must
                // therefore come out as escapes, while C2 A0, the first pair past the controls,
                // may stay. The length check keeps the look ahead inside the string.
                if (c == 0xC2 && i + 1 < shown.size()) {
                    ASSERT_GE(static_cast<unsigned char>(shown[i + 1]), 0xA0) << std::hex << lead << " " << b;
                }
            }
        }
}

}  // namespace
