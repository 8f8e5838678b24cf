#include "radio/block.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/runtime.h"
#include "radio/bus.h"

namespace {

constexpr int poll_limit_ms = 20;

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

// Each page written whole, polled and read back in one sequential read.
int paged_write(const std::uint8_t* buf, std::uint16_t addr, int len)
{
    for (int i = 0; i < len;) {
        const std::uint16_t address = std::uint16_t(addr + i);
        const int n = std::min(len - i, page_size - (address & (page_size - 1)));
        std::uint8_t verify[page_size];
        if (!page_write(buf + i, address, n) || !wait_write_cycle(address) || !sequential_read(verify, address, n) ||
            std::memcmp(verify, buf + i, std::size_t(n)) != 0)
            return 0;
        i += n;
    }
    return 1;
}

}  // namespace

std::uint16_t calc_addr(int number)
{
    int block, record;
    if (number < 100) {
        block = number / 26 * 256;
        record = number % 26;
    } else {
        block = (number - 100) / 26 * 256 + 1024;
        record = (number - 100) % 26;
    }
    return std::uint16_t(block + record * 8 + 48);
}

int device_answers(std::uint16_t addr)
{
    bus::start();
    bus::send_byte(write_device(addr));
    const int taken = bus::isack();
    bus::stop();
    return taken;
}

int block_read(std::uint8_t* buf, std::uint16_t addr, int len)
{
    // Wakes the EEPROM's bus logic; whether it answers does not matter yet.
    device_answers(addr);
    for (int i = 0; i < len; ++i)
        if (!random_read(std::uint16_t(addr + i), buf[i]))
            return 0;
    return 1;
}

int block_write(const std::uint8_t* buf, std::uint16_t addr, int len, WriteCycle cycle)
{
    if (cycle == WriteCycle::page)
        return paged_write(buf, addr, len);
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

int sequential_read(std::uint8_t* buf, std::uint16_t addr, int len)
{
    if (!set_address(addr))
        return 0;
    bus::start();
    bus::send_byte(std::uint8_t(write_device(addr) | 1));
    if (!bus::isack())
        return 0;
    for (int i = 0; i < len; ++i) {
        buf[i] = bus::get_byte();
        if (i + 1 < len)
            bus::ack();
    }
    bus::stop();
    return 1;
}

int page_write(const std::uint8_t* buf, std::uint16_t addr, int len)
{
    if (!set_address(addr))
        return 0;
    for (int i = 0; i < len; ++i) {
        bus::send_byte(buf[i]);
        if (!bus::isack())
            return 0;
    }
    bus::stop();  // the EEPROM's write cycle starts here
    return 1;
}

int wait_write_cycle(std::uint16_t addr)
{
    for (int waited = 0;; ++waited) {
        if (device_answers(addr))
            return 1;
        if (waited == poll_limit_ms)
            return 0;
        pc::delay(1);
    }
}
