// The three options of the STATUS box: the printer port of the writer, kept
// in ARV.CFG, and the radio's display and write protection, which travel
// with the channel table in its files and in the radio.
#pragma once

extern int printer_port;   // 1 to 3: LPT1 to LPT3
extern int lcd_display;    // 1 channel numbers, 2 frequencies
extern int write_protect;  // 1 yes, 2 no
