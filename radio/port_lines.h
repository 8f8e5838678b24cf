// The UDL-4 writer's lines on the printer port. Data register D0 drives SCL
// and D1 drives SDA, both inverted and open-collector (a 1 pulls the line
// low, a 0 lets the pull-up raise it); D2 is the XWR line, D3 the radio's
// power. Status bit 7 reads SDA as the bus carries it. Every change is a
// read-modify-write of one bit, so D4 to D7 keep whatever they held.
#pragma once
#include <cstdint>

// Base address of the selected port: data register here, status at port + 1.
// 0 until set_port first meets a fitted port.
extern std::uint16_t port;

// The base address of LPTn in the BIOS data area, 0 when none is fitted.
std::uint16_t bios_printer_base(int lpt);
// port from the BIOS data area for printer_port 1 to 3; any other value
// leaves it as it is.
void set_port();

constexpr std::uint8_t scl_line = 0x01;
constexpr std::uint8_t sda_line = 0x02;
constexpr std::uint8_t xwr_line = 0x04;
constexpr std::uint8_t power_line = 0x08;
constexpr std::uint8_t sda_sense = 0x80;

void set_line(std::uint8_t line);    // register bit <- 1
void clear_line(std::uint8_t line);  // register bit <- 0

inline void scl_low()
{
    set_line(scl_line);
}
inline void scl_release()
{
    clear_line(scl_line);
}
inline void sda_low()
{
    set_line(sda_line);
}
inline void sda_release()
{
    clear_line(sda_line);
}
// 1 when SDA is high: a 1 bit, or no acknowledge.
int sda_high();

// The control lines, each with its settling time.
void xwr_on();     // 100 ms
void xwr_off();    // SCL released too; 100 ms
void power_on();   // 3000 ms
void power_off();  // 1000 ms
