// The program's own folder, and the three options of the STATUS box, which
// live below the subsystems that use them.
#pragma once
#include "channel/option_settings.h"
#include "platform/dos/path.h"

extern char program_dir[dos::max_path];

// program_dir followed by filename, in one shared buffer that the next call overwrites.
char* default_dir(const char* filename);
