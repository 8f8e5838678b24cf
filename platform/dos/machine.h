// The machine a DOS program finds when it starts: the family's firmware and
// timer chips, and DOS with the program loaded.
//
//   0000:0000  interrupt vectors        0040:0000  BIOS data area
//   0800:0000  the program's PSP        0810:0000  its code, data and stack
//   1810:0000  far memory, up to A000:0000
//   F000:0000  firmware handlers
#pragma once
#include <cstdint>

namespace pc {

enum class Family {
    ibm_pc,       // 8254 at 40h/43h (1.193182 MHz), 8259 at 20h/21h, timer running at the BIOS rate
    pc9800,       // 8253 at 71h/77h (2.4576 MHz), 8259 at 00h/02h, timer interrupt masked
    pc9800_8mhz,  // the same with the 1.9968 MHz timer clock, flagged by bit 7 of 0000:0501
};

// The running program's one segment for code, data and stack.
constexpr std::uint16_t program_segment = 0x0810;

// After pc::boot. With host_ticks the timers run on host interval timers;
// without, tests make them tick (pit_tick, int97_tick).
void start_dos(Family family, bool host_ticks);

}  // namespace pc
