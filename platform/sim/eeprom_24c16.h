// The 24C16's byte-level core: what the EEPROM does with whole bytes between
// START and STOP. The bit-level front (bus_front.h) feeds it. As in radio/, a
// page is the 16 bytes one write cycle stores, a block the 256 bytes one
// device byte selects.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace pc::sim {

constexpr std::size_t eeprom_size = 2048;
constexpr std::size_t eeprom_page = 16;    // bytes one write cycle can store
constexpr std::size_t eeprom_block = 256;  // bytes one device byte selects

struct Eeprom24c16 {
    std::array<std::uint8_t, eeprom_size> memory{};
    // Address counter: the next byte to read, or where the next written byte goes.
    std::uint16_t pointer = 0;
    // Bytes seen since the device byte of a write: 0 expects the word address,
    // from 1 on they are data for the page buffer.
    unsigned write_count = 0;
    bool writing = false;    // selected for writing since the last START
    std::uint8_t block = 0;  // the block that write device byte selects: address bits 8 to 10
    // Data received but not yet stored: the write cycle starts at STOP.
    std::array<std::uint8_t, eeprom_page> page{};
    std::array<bool, eeprom_page> page_filled{};
    std::uint16_t page_address = 0;
    // Each write cycle takes from the shortest to the longest time the data
    // sheets give, drawn from a fixed sequence so that runs repeat.
    std::uint64_t write_cycle_min_ns = 3'000'000;
    std::uint64_t write_cycle_max_ns = 5'000'000;
    std::uint32_t cycle_draw = 1;     // state of that sequence
    std::uint64_t busy_until_ns = 0;  // end of the running write cycle
};

// A START or repeated START: a write not ended by STOP is dropped.
void eeprom_start(Eeprom24c16& e);
// True while the write cycle runs: the EEPROM then acknowledges nothing.
bool eeprom_busy(const Eeprom24c16& e, std::uint64_t now_ns);
// The device byte after START; true when the EEPROM acknowledges it.
// It answers 1010xxxx, the three x bits selecting one of its eight blocks,
// except while its write cycle runs.
bool eeprom_select(Eeprom24c16& e, std::uint8_t device_byte, std::uint64_t now_ns);
// A byte the master writes after an acknowledged write device byte.
bool eeprom_receive(Eeprom24c16& e, std::uint8_t byte);
// The byte the EEPROM sends next in a read; the pointer moves on.
std::uint8_t eeprom_send(Eeprom24c16& e);
// STOP: when data was received, stores it and starts the write cycle.
// Returns the address of the 16-byte page that changed.
std::optional<std::uint16_t> eeprom_stop(Eeprom24c16& e, std::uint64_t now_ns);
// Power lost: the transfer in progress is forgotten, the memory is kept.
void eeprom_power_off(Eeprom24c16& e);

}  // namespace pc::sim
