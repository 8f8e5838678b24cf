/*
 * Writes files with known bytes and reads them back through dos::fread, comparing text mode,
 * binary mode and the returned item count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/file.h"
#include "tests/support/temp_dir.h"

namespace {

std::string read_at_most(const std::string& name, std::size_t max, const char* mode)
{
    dos::File* f = dos::fopen(name.c_str(), mode);
    std::string text(max, '\0');
    // With items of one byte, the returned count is the text's length, so the unused zeros are cut
    // off.
    text.resize(dos::fread(text.data(), 1, max, f));
    dos::fclose(f);
    return text;
}

TEST(DosFread, TextModeDropsTheCarriageReturnOfEachLineEnd)
{
    struct Case {
        std::string bytes;
        std::size_t max;
        std::string text;
    };
    // The limit counts characters after translation: "ab\r\ncd" with 3 uses four bytes to give
    // "ab\n". In a run of CRs, only the one right before the LF is dropped.
    const Case cases[] = {
        {"a\r\nb\r\n", 10, "a\nb\n"},
        {"a\rb\r", 10, "a\rb\r"},  // a lone CR stays
        {"ab\r\ncd", 3, "ab\n"},
        {std::string(300, '\r') + "\n", 1, "\r"},
        {std::string(200, 'x') + std::string(200, '\r') + "\n", 256, std::string(200, 'x') + std::string(56, '\r')},
        {"", 10, ""},
    };
    fake::TempDir dir;
    for (const Case& c : cases) {
        dir.write("clock.dat", c.bytes);
        EXPECT_EQ(read_at_most(dir.dos("clock.dat"), c.max, "rt"), c.text);
    }
}

TEST(DosFread, FillsTheBufferThroughManyLineEnds)
{
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "\r\n";
    fake::TempDir dir;
    dir.write("lines.txt", bytes);
    // These 150 characters take 300 bytes of the file; binary mode stops after 150 bytes, or 75
    // line ends.
    EXPECT_EQ(read_at_most(dir.dos("lines.txt"), 150, "rt"), std::string(150, '\n'));
    EXPECT_EQ(read_at_most(dir.dos("lines.txt"), 150, "rb"), bytes.substr(0, 150));
}

TEST(DosFread, CountsWholeItems)
{
    fake::TempDir dir;
    dir.write("seven.bin", "1234567");
    dos::File* f = dos::fopen(dir.dos("seven.bin").c_str(), "rb");
    char buffer[8];
    // Seven bytes hold three whole items of two; the odd byte isn't counted.
    EXPECT_EQ(dos::fread(buffer, 2, 4, f), 3u);
    dos::fclose(f);
}

}  // namespace
