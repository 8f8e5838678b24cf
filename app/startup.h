#pragma once

// Start-up after the calibration, the main window, and shutdown.
// program: the DOS name of the running program, whose folder is the program directory.
void run_chanprog(int argc, char** argv, const char* program);
