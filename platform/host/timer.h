// Host time for the emulated PC's timer devices: periodic POSIX interval
// timers whose expiry runs a routine in signal context, preempting the
// program the way a timer interrupt does.
#pragma once
#include <cstdint>

namespace pc {

using HostTick = void (*)();

// A timer that runs tick at each expiry; it starts stopped. Returns its
// number. A host that gives no timer ends the process.
int host_timer_open(HostTick tick);
// Period in nanoseconds; 0 stops the timer.
void host_timer_run(int timer, std::uint64_t period_ns);
// While held, expiries wait and run when released (interrupts off and on).
void host_timer_hold(bool hold);

}  // namespace pc
