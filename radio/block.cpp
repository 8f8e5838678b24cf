#include "radio/block.h"

#include "platform/dos/runtime.h"
#include "radio/bus.h"

namespace {

std::uint8_t write_device(std::uint16_t address)
{
    return std::uint8_t(0xA0 | ((address >> 7) & 0x0E));
}

// START, then the write device byte and the word address of address, each
// acknowledged: the EEPROM's address pointer is set. 0 at a missing
// acknowledge, with no STOP sent.
int set_address(std::uint16_t address)
{
    bus::start();
    bus::send_byte(write_device(address));
    if (!bus::isack())
        return 0;
    bus::send_byte(std::uint8_t(address));
    return bus::isack();
}

// One random read: the address set as for a write, then a read after a
// repeated START.
int random_read(std::uint16_t address, std::uint8_t& byte)
{
    if (!set_address(address))
        return 0;
    bus::start();
    bus::send_byte(std::uint8_t(write_device(address) | 1));
    if (!bus::isack())
        return 0;
    byte = bus::get_byte();
    bus::stop();  // its SDA-low clock stands for the master's no-acknowledge
    return 1;
}

}  // namespace

std::uint16_t calc_addr(int number)
{
    int page, offset;
    if (number < 100) {
        page = number / 26 * 256;
        offset = number % 26;
    } else {
        page = (number - 100) / 26 * 256 + 1024;
        offset = (number - 100) % 26;
    }
    return std::uint16_t(page + offset * 8 + 48);
}

int block_read(std::uint8_t* buf, std::uint16_t addr, int len)
{
    // Wakes the EEPROM's bus logic; whether it answers does not matter yet.
    bus::start();
    bus::send_byte(write_device(addr));
    bus::isack();
    bus::stop();
    for (int i = 0; i < len; ++i)
        if (!random_read(std::uint16_t(addr + i), buf[i]))
            return 0;
    return 1;
}

int block_write(const std::uint8_t* buf, std::uint16_t addr, int len)
{
    for (int i = 0; i < len; ++i) {
        const std::uint16_t address = std::uint16_t(addr + i);
        if (!set_address(address))
            return 0;
        bus::send_byte(buf[i]);
        if (!bus::isack())
            return 0;
        bus::stop();  // the EEPROM's write cycle starts here
        pc::delay(10);
        std::uint8_t verify = 0;
        if (!random_read(address, verify) || verify != buf[i])
            return 0;
    }
    return 1;
}
