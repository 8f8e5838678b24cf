// The firmware's timer service at interrupt 97h: it calls a far routine every
// 10 ms until cancelled.
//   AH = 0: start. ES:DI points at a 10-byte request block: word flags (0),
//           the routine's offset and segment, then the interval in 10 ms
//           units as a 32-bit count, high word first (0, 1 = every 10 ms).
//           Returns AL = the handle (1..4), or AL = 0 when none is free or the
//           block is not valid.
//   AH = 1: cancel the timer whose handle is in AL.
#pragma once
#include <cstdint>

namespace pc {

constexpr std::uint8_t int97_vector = 0x97;
constexpr std::uint64_t int97_period_ns = 10000000;

// Places the service's code at handler, points interrupt 97h at it and
// cancels every timer. With host_ticks a host interval timer drives it;
// without, only int97_tick() (a test) does.
void fit_int97(std::uint16_t segment, std::uint16_t offset, bool host_ticks);

// 10 ms of the service's own time.
void int97_tick();

// The number of timers running.
int int97_active();

}  // namespace pc
