/*
 * Writes small files and checks that pc::read_text() turns CR LF into LF and applies its limit to
 * the characters it keeps, not to the bytes it reads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/text_file.h"

namespace {

TEST(TextFile, DropsTheCarriageReturnOfEachLineEnd)
{
    struct Case {
        std::string bytes;
        std::size_t max;
        std::string text;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", 10, "a\nb\n"},
        {"a\rb\r", 10, "a\rb\r"},              // a lone CR stays
        {"ab\r\ncd", 3, "ab\n"},
        {std::string(300, '\r') + "\n", 1, "\r"},  // only the CR before LF goes
        {std::string(200, 'x') + std::string(200, '\r') + "\n", 256, std::string(200, 'x') + std::string(56, '\r')},
        {"", 10, ""},
    };
    const char* name = "/tmp/text_file_test.txt";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before read_text() opens the file.
        std::ofstream(name, std::ios::binary) << c.bytes;
        EXPECT_EQ(pc::read_text(name, c.max), c.text);
    }
    std::remove(name);
    // A missing file gives nullopt, while an empty one gave an empty string.
    EXPECT_EQ(pc::read_text(name, 10), std::nullopt);
}

TEST(TextFile, ReadsTheWholeLimitThroughManyLineEnds)
{
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "\r\n";
    const char* name = "/tmp/text_file_test_many.txt";
    std::ofstream(name, std::ios::binary) << bytes;
    // These 150 characters take 300 bytes; counting bytes would stop at 75.
    EXPECT_EQ(pc::read_text(name, 150), std::string(150, '\n'));
    std::remove(name);
}

}  // namespace
