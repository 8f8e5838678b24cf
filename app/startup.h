#pragma once

// Start-up after the calibration, the main window, and shutdown.
// folder: the DOS name of the program directory, ending in its separator.
// keep_backups: the Radio menu's Write keeps a backup of the radio first
// (screens/screen_report.h).
void run_chanprog(int argc, char** argv, const char* folder, bool keep_backups);
