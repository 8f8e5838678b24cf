// Module FILE: the commands between the channel table and its files, and the
// main window's title that names the current file.
#pragma once
#include "tui/history.h"
#include "tui/stdpanel/filehelp.h"

// The current table file, upper-cased as typed or chosen; "UNTITLED" until a
// load or a save names one. DOS allowed 80 characters, host folders need more.
extern char filename[file_name_size];
// The file prompt's pattern, kept from one prompt to the next. A host name
// typed as a pattern need not be 8.3.
extern char filespec[file_spec_size];
// The names the file prompt has returned, the newest first.
extern History filename_history;

// Loads file at once, or asks for a name with the file prompt when file is
// null; unsaved changes are confirmed first.
void open_file(const char* file);
// Writes the table to filename, asking first when that file exists.
void save_file();
// Asks for a new name with the file prompt and writes the table there.
void saveas_file();
void update_title();
int is_directory(const char* name);
