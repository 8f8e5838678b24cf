/*
 * Models the memory chip as plain functions over one Eeprom24c16 record. A transfer runs
 * eeprom_start, eeprom_select, then eeprom_receive or eeprom_send byte by byte. Received data
 * waits in the page buffer until eeprom_stop copies it to memory and sets busy_until_ns, and
 * eeprom_select refuses until that time has come.
 */
#include "platform/sim/eeprom_24c16.h"

namespace pc::sim {

namespace {

void drop_page(Eeprom24c16& e)
{
    e.page_filled.fill(false);
}

std::uint64_t next_write_cycle(Eeprom24c16& e)
{
    e.cycle_draw = e.cycle_draw * 1664525u + 1013904223u;
    const std::uint64_t spread = e.write_cycle_max_ns - e.write_cycle_min_ns;
    // The + 1 lets the longest time come up: limits of 3,000,000 and 5,000,000 give a remainder
    // from 0 to 2,000,000. The maximum must not lie below the minimum, or the unsigned spread
    // wraps.
    return e.write_cycle_min_ns + (spread ? (e.cycle_draw >> 8) % (spread + 1) : 0);
}

}  // namespace

void eeprom_start(Eeprom24c16& e)
{
    drop_page(e);
    e.writing = false;
}

bool eeprom_busy(const Eeprom24c16& e, std::uint64_t now_ns)
{
    return now_ns < e.busy_until_ns;
}

bool eeprom_select(Eeprom24c16& e, std::uint8_t device_byte, std::uint64_t now_ns)
{
    if ((device_byte & 0xF0) != 0xA0 || eeprom_busy(e, now_ns))
        return false;
    e.writing = (device_byte & 1) == 0;
    e.block = (device_byte >> 1) & 7;
    e.write_count = 0;
    return true;
}

bool eeprom_receive(Eeprom24c16& e, std::uint8_t byte)
{
    if (!e.writing)
        return false;
    if (e.write_count++ == 0) {
        // Block 3 with word address 25h gives 3 * 256 + 37 = 805. A repeated START keeps the
        // pointer, so a read after this byte begins there.
        e.pointer = std::uint16_t(e.block * eeprom_block + byte);
        return true;
    }
    // Within one write the address wraps inside its 16-byte page.
    if (e.write_count == 2)
        e.page_address = e.pointer & ~std::uint16_t(eeprom_page - 1);
    unsigned slot = e.pointer & (eeprom_page - 1);
    e.page[slot] = byte;
    e.page_filled[slot] = true;
    e.pointer = std::uint16_t(e.page_address | ((slot + 1) & (eeprom_page - 1)));
    return true;
}

std::uint8_t eeprom_send(Eeprom24c16& e)
{
    std::uint8_t byte = e.memory[e.pointer];
    e.pointer = std::uint16_t((e.pointer + 1) % eeprom_size);
    return byte;
}

std::optional<std::uint16_t> eeprom_stop(Eeprom24c16& e, std::uint64_t now_ns)
{
    e.writing = false;
    bool any = false;
    for (unsigned slot = 0; slot < eeprom_page; ++slot)
        if (e.page_filled[slot]) {
            e.memory[e.page_address + slot] = e.page[slot];
            any = true;
        }
    drop_page(e);
    if (!any)
        return std::nullopt;
    e.busy_until_ns = now_ns + next_write_cycle(e);
    return e.page_address;
}

void eeprom_power_off(Eeprom24c16& e)
{
    eeprom_start(e);
    e.pointer = 0;
}

}  // namespace pc::sim
