// Module FILE: the current table file's name and the file prompt's pattern.
#pragma once
#include "platform/dos/path.h"

// The current table file, upper-cased as typed or chosen; "UNTITLED" until a
// load or a save names one. DOS allowed 80 characters; here it holds any
// path the host can open. files/current_file.h keeps the host's spelling.
extern char filename[dos::max_path];
// The file prompt's pattern, kept from one prompt to the next. A host name
// typed as a pattern need not be 8.3.
extern char filespec[dos::max_name];
