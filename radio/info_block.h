// The radio's information block, EEPROM addresses 0 to 15: proof that a
// radio answers, its channel capacity, and its two settings.
#pragma once
#include <cstdint>

#include "radio/block.h"

struct RadioReport;

struct _info_block {
    std::uint8_t check_byte;     // A5h in a valid block
    std::uint8_t write_protect;  // 5Ah: protection on; anything else off
    std::uint8_t lcd_display;    // 96h: the display shows channel numbers; anything else frequencies
    std::uint8_t dummy1[3];      // not interpreted; written back as read
    std::uint8_t size1;          // capacity code: 00h 49h for 50 channels,
    std::uint8_t size2;          //   01h 99h for 200, anything else 10
    std::uint8_t dummy2[8];      // not interpreted; written back as read
};
static_assert(sizeof(_info_block) == 16);

constexpr std::uint8_t info_check_byte = 0xA5;

extern _info_block info_block;
// Channels of the attached radio, 10, 50 or 200, from the last block that
// parsed; 0 before the first.
extern std::uint16_t max_channel;

// Reads and checks the block and sets max_channel. 1 on success; 0 after
// "The Unit is Not Responding". Needs the radio connection open.
int parse_info_block(RadioReport& report);

// The channels that the block's capacity code stands for: 10, 50 or 200.
std::uint16_t block_capacity();
// The block's setting bytes into lcd_display and write_protect.
void block_to_options();
// lcd_display and write_protect into the block's setting bytes; every other
// byte stays as read.
void options_to_block();

// options_to_block, then the 16 bytes back to address 0, tried twice.
// 1 on success; 0 after "Information Block Write Failed".
int write_info_block(RadioReport& report, WriteCycle cycle);
