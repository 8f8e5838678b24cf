// The radio's packed 8-byte channel record and its conversions to and from
// a channel row. Frequency and offset are decimal digits: three MHz digits,
// the 100 kHz and 10 kHz digits and a 2.5 kHz sub-step; the offset's whole
// MHz are a plain 4-bit number.
#pragma once
#include <cstdint>

// Bit fields from bit 0 of each byte up, as the radio lays them out.
struct _channel_block {
    // byte 0
    std::uint8_t freq_mhz_100 : 4;
    std::uint8_t freq_select : 2;  // sub-step: 0, 2.5, 5.0 or 7.5 kHz
    std::uint8_t refer_frq : 1;    // the frequency needs the 12.5 kHz reference (written, not read)
    std::uint8_t used : 1;         // 0: an empty channel
    // byte 1
    std::uint8_t freq_mhz_1 : 4;
    std::uint8_t freq_mhz_10 : 4;
    // byte 2
    std::uint8_t freq_khz_10 : 4;
    std::uint8_t freq_khz_100 : 4;
    // byte 3
    std::uint8_t work1;
    // byte 4
    std::uint8_t offset_khz_10 : 4;
    std::uint8_t offset_khz_100 : 4;
    // byte 5
    std::uint8_t offset_mhz : 4;     // 0 to 15, not BCD
    std::uint8_t offset_select : 2;  // coded as freq_select
    std::uint8_t work2 : 1;
    std::uint8_t refer_offset : 1;  // the offset needs the 12.5 kHz reference (written, not read)
    // byte 6
    std::uint8_t shift : 2;  // 0 simplex, 1 minus, 2 plus; 3 invalid
    std::uint8_t ctcss : 2;  // 0 none, 1 tone, 3 tone squelch; 2 invalid
    std::uint8_t work3 : 4;
    // byte 7
    std::uint8_t tone;  // 76 - 2 * tone index: even, 74 down to 0
};
static_assert(sizeof(_channel_block) == 8);

extern _channel_block channel_block;

// 1 when every field of a record in use holds a value a channel can have.
int is_valid_block(const _channel_block& block);
// Formats the row of channel number from a valid record in use.
void block_to_row(const _channel_block& block, int number, char* row);
// The record for a row: used 0 and every other bit 0 for a blank row.
// The row is trusted to follow the frequency and offset rules.
void row_to_block(const char* row, _channel_block& block);
