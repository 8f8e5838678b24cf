/*
 * Drives the writer's lines by changing single bits of the printer port's data register and reads
 * SDA back from the status register. The line functions use port as it stands, so set_port must
 * have found a fitted port first.
 */
#include "radio/port_lines.h"

#include "channel/option_settings.h"
#include "platform/bios/data.h"
#include "platform/pc/memory.h"
#include "platform/pc/ports.h"
#include "platform/dos/runtime.h"

std::uint16_t port = 0;

std::uint16_t bios_printer_base(int lpt)
{
    // The table holds one 16-bit word per port: LPT1 at offset 0, LPT2 at 2.
    return pc::peekw(pc::bda::segment, std::uint16_t(pc::bda::printer_base + 2 * (lpt - 1)));
}

void set_port()
{
    if (printer_port >= 1 && printer_port <= 3)
        port = bios_printer_base(printer_port);
}

void set_line(std::uint8_t line)
{
    pc::outportb(port, std::uint8_t(pc::inportb(port) | line));
}

void clear_line(std::uint8_t line)
{
    pc::outportb(port, std::uint8_t(pc::inportb(port) & ~line));
}

int sda_high()
{
    // Shows the other side's level only after sda_release, as a line held low here reads low.
    return (pc::inportb(std::uint16_t(port + 1)) & sda_sense) != 0;
}

void xwr_on()
{
    set_line(xwr_line);
    pc::delay(100);
}

void xwr_off()
{
    scl_release();  // both bus lines free once the writer lets go
    clear_line(xwr_line);
    pc::delay(100);
}

void power_on()
{
    set_line(power_line);
    pc::delay(3000);
}

void power_off()
{
    clear_line(power_line);
    pc::delay(1000);
}
