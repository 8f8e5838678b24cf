// The writer and its cable checked step by step. Every step only reads the
// radio; none ever writes it. Each needs the port open (open_port).
#pragma once
#include <cstdint>

enum class Sense {
    follows,     // SDA reads as the port drives it
    stuck_low,   // low whatever the port drives
    stuck_high,  // high whatever the port drives
    wanders,     // follows neither: an input with nothing behind it
};

// With the radio off (power and XWR off), SDA released and pulled low in
// turn, each read eight times; SDA is left released.
Sense sense_check();
// Powers the radio as every command does (init, XWR on) and asks the EEPROM
// for an acknowledge of the device byte A0h. 1 when it answered.
int acknowledge_check();
// The information block read twice; 1 when both reads went through.
int read_info_twice(std::uint8_t* first, std::uint8_t* second);
