// The three options of the STATUS box and the program's own folder.
#pragma once
#include "platform/dos_path.h"

extern int printer_port;   // 1 to 3: LPT1 to LPT3
extern int lcd_display;    // 1 channel numbers, 2 frequencies
extern int write_protect;  // 1 yes, 2 no

extern char program_dir[dos::max_path];

// program_dir followed by filename, in one shared buffer that the next call overwrites.
char* default_dir(const char* filename);
