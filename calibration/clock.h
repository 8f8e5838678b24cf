// Speed calibration: the bus delay from pacetest's speed ratio.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/dos/file.h"
#include "radio/delay.h"

// The first bytes of clock.dat as read, and the ratio text cut out of them.
extern unsigned char buffer1[256];
extern unsigned char buffer2[256];

// The delay_time that the first n bytes of a report in buffer1 give: the
// ratio behind the third ':' up to the next newline, cut into buffer2.
// Nothing when they hold no ratio the bus can use.
std::optional<std::uint32_t> delay_from_report(std::size_t n);

// Reads pacetest's report from the file open as report (null: clock.dat
// could not be opened) and closes it, then sets delay_time, or prints why
// not and ends the program with status 1.
void clock_call(dos::File* report);

// How long pacetest may take before clock.dat counts as unreadable.
constexpr unsigned pacetest_limit_ms = 10000;

// Start-up steps 1 and 2: runs pacetest with its report in clock.dat, then
// clock_call on what this start's pacetest wrote. The first thing main
// does, on the plain console; needs no screen.
void run_calibration();
// The same with the report in the host path report instead of clock.dat in
// the current folder.
void run_calibration_into(const char* report);
