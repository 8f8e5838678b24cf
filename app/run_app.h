// Module MAIN: the main window, a list of the 200 channel rows under a
// column header, and the command keys that the list hands back.
#pragma once
#include "screens/unsaved_guard.h"  // are_you_sure_dialog, which the subsystems call too

// The row shown at the top of the list and the selected row, counted from 1;
// row n is channel n - 1. They keep their values between commands.
extern int channel_start;
extern int channel_select;
// The rows the list shows at once.
constexpr int main_list_rows = 9;

// Returns when the user has left the main window with the table saved or its
// loss confirmed. file: a channel table to open at once, or null;
// keep_backups as run_chanprog takes it.
void run_app(const char* file, bool keep_backups);

// Set by run_app when the file it was given was refused as no ARV type file
// and is named as a CSV file, which chanprog-cli convert turns into a table.
extern bool given_a_csv_file;
