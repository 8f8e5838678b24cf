/*
 * Brings the emulated PC to the state in which a DOS program starts. start_dos keeps interrupts
 * off while it places the vectors, fits the family's interrupt controller and timer and loads the
 * program's registers, and turns them on only at the end, so that no tick meets a half-built
 * machine.
 */
#include "platform/dos/machine.h"

#include "platform/bios/rom.h"
#include "platform/dos/farmem.h"
#include "platform/bios/int97.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "platform/pc/pic.h"
#include "platform/pc/pit.h"
#include "platform/pc/ports.h"

namespace pc {

namespace {

constexpr std::uint32_t program_paragraphs = 0x1000;
constexpr std::uint16_t int97_segment = 0xF000;
constexpr std::uint16_t int97_offset = 0xE000;
constexpr std::uint16_t pc98_system_flags = 0x0501;  // segment 0000h
constexpr std::uint8_t pc98_8mhz_bit = 0x80;

void load_program()
{
    Cpu& c = cpu();
    c = {};
    c.cs = c.ds = c.ss = program_segment;
    c.sp = 0xFFFE;
    // Far memory begins right after the program's 64 KB segment: 0810h + 1000h = 1810h.
    reset_far_memory(std::uint16_t(program_segment + program_paragraphs));
}

}  // namespace

void start_dos(Family family, bool host_ticks)
{
    disable();
    place_dummy_vectors();
    if (family == Family::ibm_pc) {
        place_bios_handlers();
        fit_pic({0x20, 0x21}, 0x00);
        fit_pit({0x40, 0x43}, 1193182, host_ticks);
        // The BIOS leaves counter 0 in mode 3 with the divisor 65536.
        outportb(0x43, 0x36);
        // Mode byte 36h makes the counter expect the low byte, then the high one; a divisor of 0
        // counts as 65536, about 18.2 ticks a second.
        outportb(0x40, 0);
        outportb(0x40, 0);
    } else {
        const bool fast = family == Family::pc9800_8mhz;
        pokeb(0, pc98_system_flags, fast ? pc98_8mhz_bit : 0);
        fit_pic({0x00, 0x02}, 0x01);
        fit_pit({0x71, 0x77}, fast ? 1996800 : 2457600, host_ticks);
    }
    fit_int97(int97_segment, int97_offset, host_ticks);
    load_program();
    enable();
}

}  // namespace pc
