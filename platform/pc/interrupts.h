// The interrupt vector table at 0000:0000, the interrupt flag, and the two
// ways into a handler: a hardware interrupt and the INT instruction.
#pragma once
#include <cstdint>

#include "platform/pc/cpu.h"

namespace pc {

FarAddr get_vector(std::uint8_t number);
void set_vector(std::uint8_t number, FarAddr handler);

// CLI and STI. While interrupts are off, host timer ticks wait.
void disable();
void enable();
bool interrupts_enabled();

// What an interrupt controller does to the processor: with interrupts on,
// pushes FLAGS, CS and IP, turns interrupts off and enters the handler, whose
// IRET puts them back. Returns false when interrupts were off.
bool hardware_interrupt(std::uint8_t number);

// INT number with the registers in and out, as the C runtime's int86.
void int86(std::uint8_t number, Regs& regs);

}  // namespace pc
