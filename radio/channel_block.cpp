/*
 * Translates between the radio's packed 8-byte record and the text fields of a channel row. On the
 * way in, block_to_row relies on ranges that is_valid_block has already checked; on the way out,
 * row_to_block checks nothing itself. Choices in a row count from 1 and the record's codes from 0,
 * so each direction shifts by one.
 */
#include "radio/channel_block.h"

#include <cstdio>

#include "channel/channel.h"
#include "channel/frequency.h"

_channel_block channel_block;

namespace {

// A fraction in units of 100 Hz: the two stored digits and the sub-step.
unsigned fraction(unsigned khz_100, unsigned khz_10, unsigned select)
{
    // Digits 5 and 2 with sub-step 3 give 5000 + 200 + 75 = 5275, that is 527.5 kHz.
    return 1000 * khz_100 + 100 * khz_10 + 25 * select;
}

bool off_the_5khz_raster(unsigned fraction)
{
    // True for the odd multiples of 12.5 kHz: 5125 leaves 25 when divided by 50, while 5250
    // divides evenly by both and gives false.
    return fraction % 125 == 0 && fraction % 50 != 0;
}

std::uint8_t digit(char c)
{
    // The mask also turns a space into 0, since 20h - 30h has four zero low bits.
    return std::uint8_t((c - '0') & 0x0F);
}

}  // namespace

int is_valid_block(const _channel_block& b)
{
    if (b.freq_mhz_100 > 9 || b.freq_mhz_10 > 9 || b.freq_mhz_1 > 9 || b.freq_khz_100 > 9 || b.freq_khz_10 > 9)
        return 0;
    const unsigned mhz = 100u * b.freq_mhz_100 + 10u * b.freq_mhz_10 + b.freq_mhz_1;
    if (!is_valid_frequency(std::uint16_t(mhz), std::uint16_t(fraction(b.freq_khz_100, b.freq_khz_10, b.freq_select))))
        return 0;
    if (b.offset_khz_100 > 9 || b.offset_khz_10 > 9)
        return 0;
    // Shift 3 has to be refused here, because block_to_row would index past the three entries of
    // sign.
    return b.ctcss != 2 && b.shift != 3 && b.tone % 2 == 0 && b.tone <= 74;
}

void block_to_row(const _channel_block& b, int number, char* row)
{
    static const char sign[] = {' ', '-', '+'};
    char frequency[16];
    char offset[16];
    std::snprintf(frequency, sizeof frequency, "%1.1d%1.1d%1.1d.%1.1d%1.1d", b.freq_mhz_100, b.freq_mhz_10,
                  b.freq_mhz_1, b.freq_khz_100, b.freq_khz_10);
    std::snprintf(offset, sizeof offset, "%c%2.2d.%1.1d%1.1d", sign[b.shift], b.offset_mhz, b.offset_khz_100,
                  b.offset_khz_10);
    // Code 2 is skipped, so the codes 0, 1 and 3 become the choices 1, 2 and 3.
    const std::int16_t ctcss_select = b.ctcss == 3 ? 3 : std::int16_t(b.ctcss + 1);
    merge_channel(row, number, frequency, std::int16_t(b.freq_select + 1), offset, std::int16_t(b.offset_select + 1),
                  ctcss_select, std::int16_t((74 - b.tone) / 2 + 1));
}

void row_to_block(const char* row, _channel_block& b)
{
    b = {};
    if (is_blank_channel(row))
        return;
    char frequency[9] = "000.0000";
    char offset[9] = " 00.0000";
    std::int16_t frequency_select = 1, offset_select = 1, ctcss_select = 1, tone_select = 1;
    split_channel(row, frequency, &frequency_select, offset, &offset_select, &ctcss_select, &tone_select);

    b.used = 1;
    b.freq_mhz_100 = digit(frequency[0]);
    b.freq_mhz_10 = digit(frequency[1]);
    b.freq_mhz_1 = digit(frequency[2]);
    b.freq_khz_100 = digit(frequency[4]);
    b.freq_khz_10 = digit(frequency[5]);
    b.freq_select = std::uint8_t(frequency_select - 1) & 0x03;
    b.shift = offset[0] == ' ' ? 0 : offset[0] == '-' ? 1 : 2;
    b.offset_khz_100 = digit(offset[4]);
    b.offset_khz_10 = digit(offset[5]);
    unsigned mhz = 0;
    for (const char* c = offset + 1; *c >= '0' && *c <= '9'; ++c)
        mhz = mhz * 10 + unsigned(*c - '0');
    b.offset_mhz = std::uint8_t(mhz & 0x0F);
    b.offset_select = std::uint8_t(offset_select - 1) & 0x03;
    b.ctcss = ctcss_select == 3 ? 3 : std::uint8_t(ctcss_select - 1) & 0x03;
    // Choice 1 becomes 74 and choice 38 becomes 0; block_to_row inverts this with (74 - tone) / 2
    // + 1.
    b.tone = std::uint8_t(74 - 2 * (tone_select - 1));

    // The radio tunes 12.5 kHz steps off a reference of its own; a 25 kHz
    // point lies on both rasters and follows the other value's need.
    const unsigned f = fraction(b.freq_khz_100, b.freq_khz_10, b.freq_select);
    const unsigned o = fraction(b.offset_khz_100, b.offset_khz_10, b.offset_select);
    b.refer_frq = off_the_5khz_raster(f);
    b.refer_offset = off_the_5khz_raster(o);
    // Frequency fraction 5250 with offset fraction 125 has refer_offset set, so refer_frq becomes
    // 1 as well. An offset of 0 also divides by 250 and follows the frequency in the next test.
    if (f % 250 == 0 && b.refer_offset)
        b.refer_frq = 1;
    if (o % 250 == 0 && b.refer_frq)
        b.refer_offset = 1;
}
