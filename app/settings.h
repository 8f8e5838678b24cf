// The program's own folder, and the three options of the STATUS box, which
// live below the subsystems that use them.
#pragma once
#include <string>

#include "channel/option_settings.h"

// The program's folder as a DOS name ending in a separator. DOS kept it in
// 80 bytes; a host folder may be as deep as the host allows.
extern std::string program_dir;

// program_dir followed by filename, in one shared buffer that the next call overwrites.
char* default_dir(const char* filename);
