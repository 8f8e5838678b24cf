/*
 * Tests the parsing of typed frequencies and offsets and the rules for what may be programmed. The
 * converters return 1 or 0 and leave their results in globals: fmhz and fkhz, or osign, omhz and
 * okhz. The fraction is a four-digit count of 100 Hz units, so 145.0125 is 145 and 125.
 * validate_both then applies the offset and tests the sum or difference by the same rules as a
 * plain frequency.
 */
#include <gtest/gtest.h>

#include "channel/frequency.h"

namespace {

struct Conversion {
    const char* text;
    int ok;
    std::uint16_t mhz, khz;
};

// The value is limited and not the number of digits: "0145.0000" passes while "1000.0000" fails.
// Four decimals are required, a fifth is ignored, and the whole part may be missing.
TEST(ConvertFrequency, ShapesAndValues)
{
    const Conversion cases[] = {
        {"145.0125", 1, 145, 125}, {"0145.0000", 1, 145, 0},   {".0000", 1, 0, 0},     {"145.00001", 1, 145, 0},
        {"9.9950", 1, 9, 9950},    {"999.9950", 1, 999, 9950}, {"1000.0000", 0, 0, 0}, {"145.000", 0, 0, 0},
        {"145", 0, 0, 0},          {" 145.0000", 0, 0, 0},     {"145.0a00", 0, 0, 0},  {"", 0, 0, 0},
        {"145,0000", 0, 0, 0},     {"1450000", 0, 0, 0},
    };
    for (const Conversion& c : cases) {
        ASSERT_EQ(convert_frequency(c.text), c.ok) << c.text;
        // The globals are compared only after a successful conversion; nothing is expected of them
        // after a failure.
        if (c.ok) {
            EXPECT_EQ(fmhz, c.mhz) << c.text;
            EXPECT_EQ(fkhz, c.khz) << c.text;
        }
    }
}

// One leading sign is taken: none gives '+', and a space is kept as ' '. A second sign or space is
// refused, as is 100 MHz or more.
TEST(ConvertOffset, SignsShapesAndValues)
{
    struct Case {
        const char* text;
        int ok;
        char sign;
        std::uint16_t mhz, khz;
    };
    const Case cases[] = {
        {"0.6000", 1, '+', 0, 6000},
        {"+0.6000", 1, '+', 0, 6000},
        {"-0.6000", 1, '-', 0, 6000},
        {" 01.0000", 1, ' ', 1, 0},
        {"99.9999", 1, '+', 99, 9999},
        {"-.5000", 1, '-', 0, 5000},
        {"100.0000", 0, 0, 0, 0},
        {"--0.6000", 0, 0, 0, 0},
        {"+0.600", 0, 0, 0, 0},
        {"  0.6000", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(convert_offset(c.text), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(osign, c.sign) << c.text;
            EXPECT_EQ(omhz, c.mhz) << c.text;
            EXPECT_EQ(okhz, c.khz) << c.text;
        }
    }
}

// Valid are 10 to 999 MHz with a fraction below 10000 that is a multiple of 50 or 125, that is 5
// or 12.5 kHz. So 375 passes as 3 * 125, while 25 and 9975 fit neither step.
TEST(IsValidFrequency, RangeAndSteps)
{
    struct Case {
        std::uint16_t mhz, khz;
        int valid;
    };
    const Case cases[] = {
        {145, 0, 1},     {145, 50, 1},    {145, 125, 1}, {999, 9950, 1}, {999, 9875, 1}, {10, 0, 1},
        {145, 25, 0},    {999, 9975, 0},  {9, 9950, 0},  {0, 0, 0},      {1000, 0, 0},   {65535, 0, 0},
        {145, 10000, 0}, {145, 10250, 0}, {145, 375, 1}, {145, 9999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_valid_frequency(c.mhz, c.khz), c.valid) << c.mhz << "." << c.khz;
}

TEST(ValidateBoth, TransmitFrequencyMustBeValid)
{
    struct Case {
        std::uint16_t fmhz, fkhz;
        char sign;
        std::uint16_t omhz, okhz;
        int valid;
    };
    // A borrow adds 10000 to the fraction and takes 1 MHz: 145.0125 - 0.6000 is 144 and 125 +
    // 10000 - 6000 = 4125. Below zero the 16-bit value wraps, 5 - 15 giving 65526, which the upper
    // limit refuses.
    const Case cases[] = {
        {145, 125, '+', 0, 50, 0},                            // 145.0175 is on neither step
        {10, 0, '-', 0, 50, 0},                               // 9.9950
        {999, 9950, '+', 0, 50, 0},                           // 1000.0000
        {145, 0, '-', 15, 0, 1},                              // 130.0000
        {145, 125, '+', 15, 9975, 1},                         // 161.0100, with a carry
        {145, 4000, '+', 0, 6000, 1},                         // 146.0000: a fraction of exactly 10000 carries
        {145, 125, '-', 0, 6000, 1},                          // 144.4125, with a borrow
        {145, 125, ' ', 1, 0, 1},                             // a space sign shifts upward
        {145, 125, ' ', 0, 50, 0},    {5, 0, '-', 15, 0, 0},  // wraps below 0 MHz
        {0, 0, '-', 0, 50, 0},                                // borrow from 0 MHz wraps too
        {145, 25, '+', 0, 0, 1},                              // a zero offset is not tested at all
        {0, 0, '-', 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validate_both(c.fmhz, c.fkhz, c.sign, c.omhz, c.okhz), c.valid)
            << c.fmhz << "." << c.fkhz << " " << c.sign << c.omhz << "." << c.okhz;
}

// Valid fractions are multiples of 25, but adding 9999 leaves 24 over and subtracting it leaves 1
// over: 145.0000 becomes 160.9999 or 129.0001. Stepping by 25 visits each valid fraction.
TEST(ValidateBoth, AnOffsetOfFifteenPointNineNineNineNineFitsNoValidFrequency)
{
    for (std::uint16_t mhz = 10; mhz <= 999; ++mhz)
        for (std::uint16_t khz = 0; khz <= 9999; khz += 25)
            if (is_valid_frequency(mhz, khz)) {
                ASSERT_EQ(validate_both(mhz, khz, '+', 15, 9999), 0) << mhz << "." << khz;
                ASSERT_EQ(validate_both(mhz, khz, '-', 15, 9999), 0) << mhz << "." << khz;
            }
}

}  // namespace
