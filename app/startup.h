#pragma once

// Start-up after the calibration, the main window, and shutdown.
// folder: the DOS name of the program directory, ending in its separator.
void run_chanprog(int argc, char** argv, const char* folder);
