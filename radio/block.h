// Runs of bytes at EEPROM addresses, one bus transfer per byte, every
// written byte read back. An address of 11 bits picks one of eight 256-byte
// blocks through the device byte A0h | ((address >> 7) & 0Eh) and a byte in
// it through the word address. Both expect the radio connection open and
// leave the bus at rest when they succeed; neither retries.
#pragma once
#include <cstdint>

// The EEPROM's write page: the most one write cycle stores.
constexpr int page_size = 16;

// How block_write stores its bytes: one byte a write cycle with a 10 ms
// wait, the full-screen program's way, or one 16-byte page a write cycle
// with acknowledge polling, each page read back whole (chanprog-cli --fast).
enum class WriteCycle { byte, page };

// The EEPROM address of channel number's 8-byte record: each 256-byte block
// holds 26 records from offset 30h, channels 0 to 99 in blocks 0 to 3 and
// 100 to 199 in blocks 4 to 7.
std::uint16_t calc_addr(int number);

// 1 when all len bytes were read into buf; 0 at the first missing
// acknowledge, with the bytes before it already in buf.
int block_read(std::uint8_t* buf, std::uint16_t addr, int len);
// 1 when every byte was written and read back equal; 0 at the first missing
// acknowledge or difference.
int block_write(const std::uint8_t* buf, std::uint16_t addr, int len, WriteCycle cycle = WriteCycle::byte);

// The preliminary addressing of block_read: START, the write device byte of
// addr, the acknowledge clock, STOP. 1 when the EEPROM acknowledged.
int device_answers(std::uint16_t addr);
// A sequential read: len bytes from addr on in one transfer, the address
// running on across the 256-byte blocks. 0 at a missing acknowledge.
int sequential_read(std::uint8_t* buf, std::uint16_t addr, int len);
// Up to 16 bytes inside the 16-byte page of addr in one write cycle, which
// starts at the STOP. 0 at a missing acknowledge.
int page_write(const std::uint8_t* buf, std::uint16_t addr, int len);
// Acknowledge polling: START and the write device byte of addr until the
// EEPROM takes it, its write cycle over, with 1 ms between tries. 0 when it
// has not within 20 ms, twice the longest cycle a 24C16 may take.
int wait_write_cycle(std::uint16_t addr);
