// Speed calibration: the bus delay from pacetest's speed ratio.
#pragma once
#include <cstdint>

#include "radio/delay.h"

// The first bytes of clock.dat as read, and the ratio text cut out of them.
extern unsigned char buffer1[256];
extern unsigned char buffer2[256];

// Reads the ratio behind the third ':' of clock.dat in the current directory
// and sets delay_time, or prints why not and ends the program with status 1.
void clock_call();

// Start-up steps 1 and 2: runs pacetest with its report in clock.dat, then
// clock_call. The first thing main does, on the plain console.
void run_calibration();
