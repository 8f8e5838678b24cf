// A fake PC with the text library up and a simulated writer with a
// 200-channel radio on LPT1, the port selected.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "channel/option_settings.h"
#include "radio/bus.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "screens/screen_report.h"
#include "tests/support/fake_pc.h"
#include "tests/support/fake_writer.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace radio_test {

inline fake::Script& start_pc(std::initializer_list<std::uint16_t> keys = {})
{
    fake::Script& s = fake::boot(keys);
    init_tcua(0, 0);
    exploding_boxes = 0;
    printer_port = 1;
    return s;
}

// The full-screen program's report: the messages show in the error panel.
inline ScreenReport& screen_report()
{
    static ScreenReport report(false);
    return report;
}

// The radio connection as every command opens it, ready for transfers;
// the bus record starts after it.
inline void open_connection(fake::RadioWriter& radio)
{
    ASSERT_EQ(open_port(screen_report()), 1);
    bus::init();
    xwr_on();
    radio.clear_bus_events();
}

// How often what occurs in text.
inline int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Reads of the information block on the bus: a preliminary addressing at
// device byte A0h, then a random read of address 0 or a refusal, answered
// or not.
inline int info_block_reads(const std::string& events)
{
    int n = 0;
    for (const char* preliminary : {"S A0 a P S A0 ", "S A0 n P S A0 "})
        for (std::size_t at = events.find(preliminary); at != std::string::npos;
             at = events.find(preliminary, at + 1)) {
            const std::string next = events.substr(at + 14, 5);
            n += next.starts_with("n") || next == "a 00 ";
        }
    return n;
}

// The bus events of one random read of the byte at address, as block_read
// and the read-back of block_write make them.
inline std::string random_read_events(std::uint16_t address, std::uint8_t byte)
{
    char text[64];
    const unsigned device = 0xA0 | ((address >> 7) & 0x0E);
    std::snprintf(text, sizeof text, "S %02X a %02X a S %02X a %02X a P", device, address & 0xFF, device | 1, byte);
    return text;
}

inline std::string byte_write_events(std::uint16_t address, std::uint8_t byte)
{
    char text[64];
    const unsigned device = 0xA0 | ((address >> 7) & 0x0E);
    std::snprintf(text, sizeof text, "S %02X a %02X a %02X a P ", device, address & 0xFF, byte);
    return text + random_read_events(address, byte);
}

}  // namespace radio_test
