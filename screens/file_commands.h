// The file commands between the channel table and its files, with the file
// prompt, and the main window's title that names the current file.
#pragma once
#include "tui/history.h"

// The names the file prompt has returned, the newest first.
extern History filename_history;

// Loads file at once, or asks for a name with the file prompt when file is
// null; unsaved changes are confirmed first.
void open_file(const char* file);
// Writes the table back to the file filename stands for, asking first when
// that file exists.
void save_file();
// Asks for a new name with the file prompt and writes the table there.
void saveas_file();
void update_title();
int is_directory(const char* name);
