/*
 * Checks the benchmark block's string compare and copy with strings that end before, at and after
 * the edge of an eight-byte step. Both tests work in local buffers longer than the strings and
 * filled with a known byte, so that bytes behind the NUL which sway a comparison or get written by
 * a copy show up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bench/block_strings.h"

namespace {

using bench::block_compare_strings;
using bench::block_copy_string;

// Reduces a comparison result to -1, 0 or 1, since the cases fix its sign and not its size: 5
// gives 1 - 0 = 1, -5 gives 0 - 1 = -1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(BlockStrings, CompareGivesTheOrderOfTheFirstDifferentByteUnsigned)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"", "", 0},
        {"", "A", -1},
        {"A", "", 1},
        {"DHRYSTONE PROGRAM, 1'ST STRING", "DHRYSTONE PROGRAM, 2'ND STRING", -1},
        {"DHRYSTONE PROGRAM, 2'ND STRING", "DHRYSTONE PROGRAM, 1'ST STRING", 1},
        {"DHRYSTONE PROGRAM, SOME STRING", "DHRYSTONE PROGRAM, SOME STRING", 0},
        {"ABCDEFG", "ABCDEFGH", -1},  // ends in the first step's last byte
        {"ABCDEFGH", "ABCDEFG", 1},
        {"ABCDEFGH", "ABCDEFGH", 0},  // the NUL opens the second step
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOQ", -1},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", 1},
        {"\x80", "\x7F", 1},  // bytes compare unsigned
        {"ABCDEFGH\xFF", "ABCDEFGH\x01", 1},
    };
    for (const Case& c : cases) {
        // Room behind each string for the steps that read past its end,
        // filled with bytes that differ between the two.
        char a[48], b[48];
        std::memset(a, 'x', sizeof a);
        std::memset(b, 'y', sizeof b);
        std::strcpy(a, c.a);
        std::strcpy(b, c.b);
        EXPECT_EQ(sign(block_compare_strings(a, b)), c.sign) << c.a << " / " << c.b;
    }
}

TEST(BlockStrings, CopyWritesUpToTheNulAndNothingBehindIt)
{
    const std::string source = "DHRYSTONE PROGRAM, 2'ND STRING";
    for (std::size_t length = 0; length <= source.size(); ++length) {
        // Eight shifts vary where the string starts within an eight-byte step. The largest index
        // used is 7 + 30 = 37, inside the 48 bytes.
        for (std::size_t shift = 0; shift < 8; ++shift) {
            char from[48], to[48];
            std::memset(from, 'f', sizeof from);
            std::memset(to, '#', sizeof to);
            std::memcpy(from + shift, source.data(), length);
            from[shift + length] = '\0';
            block_copy_string(to + shift, from + shift);
            EXPECT_EQ(std::string(to + shift), source.substr(0, length)) << length << " at " << shift;
            for (std::size_t i = 0; i < sizeof to; ++i) {
                // The NUL belongs at shift + length, so that byte is left out of the check as
                // well.
                if (i < shift || i > shift + length) {
                    ASSERT_EQ(to[i], '#') << "byte " << i << ", " << length << " at " << shift;
                }
            }
        }
    }
}

}  // namespace
