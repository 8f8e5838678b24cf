// The table file reader and writer as the full-screen program runs them:
// a failure shown in the error panel, a loaded file's name in the title and
// its options in the STATUS box.
#pragma once
#include "platform/dos/file.h"

// Loads the file name, as the user gave it, as read_table_file does, after
// one message on failure. Returns 1 on success.
int load_table(const char* name, const char* pattern);

// Writes the table to the current file. The old file stays as it was unless
// the new one is complete on disk; is_saved is set only then.
void save_it();

// The two halves of save_it: the output, null after "Cannot Open File For
// Output"; then the table written into it, or "Error Writing File; Not Saved".
dos::File* open_table_output(const char* name);
void write_table(dos::File* fp);
