// Counter 0 of an 8253/8254 programmable interval timer, the counter whose
// output raises the timer interrupt. The programmed divisor sets the real
// rate of that output; counters 1 and 2 are not fitted.
//
// The count can be read as on an 8254: latched by the counter-latch command
// or, with the output's level, by the read-back command, then read low byte
// first. It counts the square wave of mode 3, which the BIOS and pacetest
// program: each half of a period from the divisor down by two, the output
// high in the first half. The count follows the machine's clock, but never
// runs ahead of the pulses delivered: a pulse the host is late with holds
// the count at its last value, so that a count and the number of interrupts
// taken, read together, always agree.
#pragma once
#include <cstdint>

namespace pc {

struct PitPorts {
    std::uint16_t counter0;
    std::uint16_t control;
};

// Attaches the counter at the given ports, clocked at input_hz, unprogrammed.
// With host_ticks its output is driven by a host interval timer; without it,
// only pit_tick() (a test) makes it tick.
void fit_pit(PitPorts ports, std::uint32_t input_hz, bool host_ticks);

// One pulse of counter 0's output: interrupt request 0.
void pit_tick();

struct PitState {
    bool programmed;          // a whole divisor has been loaded
    std::uint8_t control;     // the last control word for counter 0
    std::uint32_t divisor;    // 1 .. 65536 (a loaded 0 counts 65536)
    std::uint64_t period_ns;  // time between two output pulses
};
PitState pit_state();

}  // namespace pc
