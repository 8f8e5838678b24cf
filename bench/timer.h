// The benchmark's 100 Hz tick: the NEC PC-9800 interval timer, the IBM PC
// timer or the timer service at interrupt 97h, redirected to the program's
// tick routine between timer_start and timer_stop.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/pc/cpu.h"

namespace bench {

enum : std::int16_t { mode_undecided = 0, mode_pc98 = 1, mode_ibm = 2, mode_int97 = 3 };

// Ticks since the last timer_start; one tick is 10 ms.
extern std::atomic<std::uint32_t> tick_count;
extern std::int16_t timer_mode;
extern pc::FarAddr saved_vector;
extern std::uint16_t divisor;
// IBM PC mode: the sum of the divisors of all ticks, modulo 65536.
extern std::atomic<std::uint16_t> carry_accumulator;
extern std::uint8_t timer_handle;

// Where the tick routines and the interrupt 97h request block live in the
// program's segment.
constexpr std::uint16_t pc98_tick_offset = 0x0100;
constexpr std::uint16_t ibm_tick_offset = 0x0108;
constexpr std::uint16_t int97_tick_offset = 0x0110;
constexpr std::uint16_t request_block_offset = 0x0120;

// Puts the tick routines' code in place; once, when the program starts.
void place_tick_routines();

void timer_start();
void timer_stop();

// IBM PC mode, between timer_start and timer_stop: the time since the start
// in counts of the 1.193182 MHz timer clock, from tick_count and counter 0's
// count and output, read together. Nothing in the other modes, which time in
// whole ticks only.
std::optional<std::uint64_t> timer_counts();

}  // namespace bench
