// Runs of bytes at EEPROM addresses, one bus transfer per byte, every
// written byte read back. An address of 11 bits picks one of eight 256-byte
// blocks through the device byte A0h | ((address >> 7) & 0Eh) and a byte in
// it through the word address. Both expect the radio connection open and
// leave the bus at rest when they succeed; neither retries.
#pragma once
#include <cstdint>

// The EEPROM address of channel number's 8-byte record: each page holds 26
// records from offset 30h, channels 0 to 99 in pages 0 to 3 and 100 to 199
// in pages 4 to 7.
std::uint16_t calc_addr(int number);

// 1 when all len bytes were read into buf; 0 at the first missing
// acknowledge, with the bytes before it already in buf.
int block_read(std::uint8_t* buf, std::uint16_t addr, int len);
// 1 when every byte was written and read back equal; 0 at the first missing
// acknowledge or difference.
int block_write(const std::uint8_t* buf, std::uint16_t addr, int len);
