// A bus master for the simulator's tests: the writer's line sequences, each
// a read-modify-write of one data-register bit, with a pause hook for the
// half-steps.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/pc/ports.h"
#include "platform/dos/runtime.h"

namespace simtest {

constexpr int scl = 0, sda = 1, xwr = 2, power = 3;

struct Master {
    std::uint16_t base;
    std::function<void()> h = [] {};  // one half-step pause

    void set(int bit, bool on) const
    {
        std::uint8_t v = pc::inportb(base);
        v = on ? std::uint8_t(v | (1 << bit)) : std::uint8_t(v & ~(1 << bit));
        pc::outportb(base, v);
    }
    bool sda_high() const { return (pc::inportb(std::uint16_t(base + 1)) & 0x80) != 0; }

    void connect() const
    {
        set(scl, false);
        set(xwr, false);
        set(power, true);
        stop();
        set(xwr, true);
    }
    void start() const
    {
        set(sda, false);
        h();
        set(scl, false);
        h();
        set(sda, true);
        h();
        set(scl, true);
        h();
    }
    void stop() const
    {
        set(scl, true);
        set(sda, true);
        h();
        set(scl, false);
        h();
        set(sda, false);
        h();
        set(scl, true);
    }
    void clock() const
    {
        set(scl, true);
        h();
        set(scl, false);
        h();
        set(scl, true);
        h();
    }
    bool isack() const
    {
        set(sda, false);
        set(scl, true);
        h();
        set(scl, false);
        h();
        bool high = sda_high();
        set(scl, true);
        h();
        return !high;
    }
    void send_byte(std::uint8_t byte) const
    {
        for (int bit = 7; bit >= 0; --bit) {
            set(sda, ((byte >> bit) & 1) == 0);
            clock();
        }
    }
    std::uint8_t get_byte() const
    {
        std::uint8_t result = 0;
        for (int bit = 7; bit >= 0; --bit) {
            if (sda_high())
                result = std::uint8_t(result | (1 << bit));
            clock();
        }
        return result;
    }

    static std::uint8_t device(std::uint16_t address) { return std::uint8_t(0xA0 | ((address >> 7) & 0x0E)); }

    // START, write device byte and word address; false at a missing acknowledge.
    bool address(std::uint16_t a) const
    {
        start();
        send_byte(device(a));
        if (!isack())
            return false;
        send_byte(std::uint8_t(a));
        return isack();
    }
    // One random read; false at the first missing acknowledge.
    bool read(std::uint16_t a, std::uint8_t& byte) const
    {
        if (!address(a))
            return false;
        start();
        send_byte(device(a) | 1);
        if (!isack())
            return false;
        byte = get_byte();
        stop();
        return true;
    }
    // One byte write, without the wait for its write cycle.
    bool write(std::uint16_t a, std::uint8_t byte) const
    {
        if (!address(a))
            return false;
        send_byte(byte);
        if (!isack())
            return false;
        stop();
        return true;
    }
    // A write with its wait and read-back.
    bool write_verified(std::uint16_t address, std::uint8_t byte) const
    {
        std::uint8_t back = 0;
        if (!write(address, byte))
            return false;
        pc::delay(10);
        return read(address, back) && back == byte;
    }
};

}  // namespace simtest
