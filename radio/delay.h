// The bus's half-step pause: a busy loop whose length the speed calibration
// sets once at start-up.
#pragma once
#include <cstdint>

// Loop count of one half-step pause; 0 until clock_call has run.
extern std::uint32_t delay_time;

// Counts time1 down to 0, one pass per count, and returns the passes run;
// once the calibration has set the pace (pc::Machine::delay_pass_ps), each
// pass lasts that long on the clock. A count of 0 is no pause at all.
std::uint32_t delay1(std::uint32_t time1);
