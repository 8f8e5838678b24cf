// The help files: where the main one is, and the sizes their texts are read
// into.
#pragma once
#include "platform/dos/path.h"

// The main help file; names in help links are completed from it.
extern char help_file[dos::max_path];

// A line of a help file or of HELP.GLB is read up to 254 characters; the
// rest of a longer one counts as a line of its own.
constexpr int help_line_size = 256;  // 254 characters, the newline, the end
// A link's path: the main help file's folder and a name from a line.
constexpr int help_path_size = dos::max_path + help_line_size;
constexpr int help_title_size = 81;  // what row 1 of the viewer shows
