// Module FILE: the commands between the channel table and its files, and the
// main window's title that names the current file.
#pragma once
#include "platform/dos/path.h"

// The current table file, upper-cased as typed or chosen; "UNTITLED" until a
// load or a save names one. DOS allowed 80 characters, host folders need more.
extern char filename[dos::max_path];
// The file prompt's pattern, at most 8.3.
extern char filespec[13];

// Loads file at once, or asks for a name when file is null; unsaved changes
// are confirmed first.
void open_file(const char* file);
// Writes the table to filename, asking first when that file exists.
void save_file();
void update_title();
int is_directory(const char* name);
