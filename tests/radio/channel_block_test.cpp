/*
 * Checks the conversion between a channel's text row and its 8-byte block, and the test of whether
 * a block is valid. Blocks are compared as raw bytes through bytes_of and block_of, which pins the
 * position of every bit field as well as its value. Many cases start from the first worked example
 * and change single bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "radio/channel_block.h"
#include "tests/radio/channel_rows.h"

namespace {

using radio_test::row;
using Bytes = std::array<std::uint8_t, 8>;

// The copy takes the bit fields as they lie in memory, which is the form the radio stores.
Bytes bytes_of(const _channel_block& b)
{
    Bytes out;
    std::memcpy(out.data(), &b, 8);
    return out;
}

_channel_block block_of(const Bytes& bytes)
{
    _channel_block b;
    std::memcpy(&b, bytes.data(), 8);
    return b;
}

// The conversion back makes no validity check of its own here; tests that need one call
// is_valid_block.
std::string row_of(const Bytes& bytes, int number)
{
    char text[channel_row_length + 1];
    block_to_row(block_of(bytes), number, text);
    return text;
}

TEST(ChannelBlock, WorkedExamplesBothWays)
{
    for (int which = 0; which < 4; ++which) {
        const radio_test::Example e = radio_test::worked_example(which, 12);
        _channel_block b;
        // Filling with FFh exposes any field that row_to_block leaves unset, since the expected
        // blocks have zeros in their unused places.
        std::memset(&b, 0xFF, sizeof b);
        row_to_block(e.row.c_str(), b);
        EXPECT_EQ(bytes_of(b), e.block) << e.row;
        ASSERT_EQ(is_valid_block(b), 1) << e.row;
        EXPECT_EQ(row_of(e.block, 12), e.row);
    }
}

TEST(ChannelBlock, FieldsSitWhereTheRadioKeepsThem)
{
    _channel_block b{};
    b.used = 1;
    b.freq_select = 3;
    b.offset_mhz = 0x0F;
    b.refer_offset = 1;
    b.ctcss = 3;
    b.tone = 0x12;
    // Byte 0 is used, 80h, plus the select value 3 in bits 4 and 5, 30h. Byte 5 is the reference
    // flag 80h plus 0Fh, and ctcss 3 sits in bits 2 and 3 of byte 6 as 0Ch.
    EXPECT_EQ(bytes_of(b), (Bytes{0xB0, 0, 0, 0, 0, 0x8F, 0x0C, 0x12}));
}

TEST(ChannelBlock, BlankRowIsAnEmptyBlockOfZeros)
{
    _channel_block b;
    std::memset(&b, 0xFF, sizeof b);
    row_to_block(radio_test::blank_row(7).c_str(), b);
    EXPECT_EQ(bytes_of(b), Bytes{});
}

TEST(ChannelBlock, NoCtcssAndZeroOffsetWriteTheirNeutralCodes)
{
    _channel_block b;
    // CTCSS 1 means none, so the tone index 17 given here is dropped.
    row_to_block(row(0, "145.0000", 1, " 00.0000", 1, 1, 17).c_str(), b);
    EXPECT_EQ(b.ctcss, 0);
    // Tone codes fall by 2 per index from 74: index 8 is 74 - 14 = 3Ch, and index 12 is 74 - 22 =
    // 34h.
    EXPECT_EQ(b.tone, 74) << "a row showing no tone names tone 1";
    EXPECT_EQ(b.shift, 0);
    EXPECT_EQ(b.offset_mhz | b.offset_khz_100 | b.offset_khz_10 | b.offset_select | b.refer_offset, 0);
    char text[channel_row_length + 1];
    block_to_row(b, 0, text);
    std::int16_t ctcss = 0, tone = 0;
    char frequency[9] = "", offset[9] = "";
    std::int16_t fs = 0, os = 0;
    split_channel(text, frequency, &fs, offset, &os, &ctcss, &tone);
    EXPECT_EQ(ctcss, 1);
    // The round trip yields tone 1, not the 17 that went in.
    EXPECT_EQ(tone, 1);
    EXPECT_STREQ(offset, " 00.0000");
}

TEST(ChannelBlock, ReferenceFlagsFollowBothRastersInOrder)
{
    struct Case {
        const char* frequency;
        int frequency_select;
        const char* offset;
        int offset_select;
        int refer_frq, refer_offset;
    };
    // F and O count the fraction in steps of 100 Hz. A multiple of 50 is on the 5 kHz raster and
    // has flag 0; a multiple of 125 is on the 12.5 kHz raster and has flag 1. A multiple of 250 is
    // on both, so it takes the flag of the other value, as O 6000 does beside F 375.
    const Case cases[] = {
        {"145.0125", 2, " 00.0000", 1, 1, 1},  // F 125; O 0 is a 25 kHz point, follows rule 4
        {"145.0050", 3, " 00.0000", 1, 0, 0},  // F 50: on the 5 kHz raster
        {"145.0000", 1, "+00.0125", 2, 1, 1},  // O needs it; F 0 follows by rule 3
        {"145.0050", 3, "+00.0125", 2, 0, 1},  // F 50 is no 25 kHz point
        {"145.0375", 4, "-00.6000", 1, 1, 1},  // F 375 needs it; O 6000 is a 25 kHz point and follows
        {"145.0375", 4, "-00.6050", 3, 1, 0},  // O 6050 is on the 5 kHz raster and no 25 kHz point
    };
    for (const Case& c : cases) {
        _channel_block b;
        row_to_block(row(1, c.frequency, c.frequency_select, c.offset, c.offset_select, 2, 1).c_str(), b);
        EXPECT_EQ(b.refer_frq, c.refer_frq) << c.frequency << " " << c.offset;
        EXPECT_EQ(b.refer_offset, c.refer_offset) << c.frequency << " " << c.offset;
    }
}

TEST(ChannelBlock, InvalidFieldsAreRefused)
{
    struct Patch {
        int byte;
        std::uint8_t value;
    };
    struct Case {
        const char* what;
        std::vector<Patch> patches;  // on the first worked example, D1 45 11 00 60 80 05 3C
        int valid;
    };
    // A select step adds 25 to the two fraction digits. Digits 12h with select 1 give 1225, which
    // neither 50 nor 125 divides, while select 2 gives 1250. Tone codes must be even and at most
    // 4Ah, and decimal digits must not exceed 9.
    const Case cases[] = {
        {"as it is", {}, 1},
        {"tone 4Bh, odd", {{7, 0x4B}}, 0},
        {"tone 4Ch, 76", {{7, 0x4C}}, 0},
        {"tone 4Ah, 67.0 Hz", {{7, 0x4A}}, 1},
        {"tone 00h, 250.3 Hz", {{7, 0x00}}, 1},
        {"ctcss 2", {{6, 0x09}}, 0},
        {"shift 3", {{6, 0x07}}, 0},
        {"hundreds digit A", {{0, 0xDA}}, 0},
        {"tens digit A", {{1, 0xA5}}, 0},
        {"units digit A", {{1, 0x4A}}, 0},
        {"100 kHz digit A", {{2, 0xA1}}, 0},
        {"10 kHz digit A", {{2, 0x1A}}, 0},
        {"offset 100 kHz digit A", {{4, 0xA0}}, 0},
        {"offset 10 kHz digit A", {{4, 0x6A}}, 0},
        {"9 MHz: digits 0, 0, 9", {{0, 0xD0}, {1, 0x09}}, 0},
        {"10 MHz", {{0, 0xD0}, {1, 0x10}}, 1},
        {"F 1225: on neither raster", {{0, 0xD1}, {2, 0x12}}, 0},
        {"F 1250", {{0, 0xE1}, {2, 0x12}}, 1},
        {"offset MHz 15, any value", {{5, 0x8F}}, 1},
        {"work fields and reference flags ignored", {{0, 0x91}, {3, 0xFF}, {5, 0x40}, {6, 0xF5}}, 1},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the patches of one from reaching the next.
        Bytes bytes = radio_test::worked_example(0, 0).block;
        for (const Patch& p : c.patches)
            bytes[std::size_t(p.byte)] = p.value;
        EXPECT_EQ(is_valid_block(block_of(bytes)), c.valid) << c.what;
    }
}

TEST(ChannelBlock, OffsetMhzIsTakenAsAPlainNumber)
{
    Bytes bytes = radio_test::worked_example(0, 0).block;
    // The low four bits are binary, so 0Ch reads as 12; a decimal digit could not pass 9. Bit 7 is
    // the reference flag.
    bytes[5] = 0x8C;  // 12 MHz
    EXPECT_EQ(row_of(bytes, 0).substr(22, 8), "-12.6000");
}

TEST(ChannelBlock, ToneCodesGiveTheirIndexes)
{
    struct Case {
        std::uint8_t code;
        const char* text;
    };
    const Case cases[] = {{0x4A, " 67.0"}, {0x3C, " 88.5"}, {0x34, "100.0"}, {0x28, "123.0"}, {0x00, "250.3"}};
    for (const Case& c : cases) {
        // The example has CTCSS on. Without it, row_to_block would write 4Ah whatever tone the row
        // held.
        Bytes bytes = radio_test::worked_example(0, 0).block;
        bytes[7] = c.code;
        EXPECT_EQ(row_of(bytes, 0).substr(41, 5), c.text) << int(c.code);
        _channel_block b;
        row_to_block(row_of(bytes, 0).c_str(), b);
        EXPECT_EQ(b.tone, c.code);
    }
}

}  // namespace
