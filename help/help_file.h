#pragma once
#include "platform/dos/path.h"

// The main help file; names in help links are completed from it.
extern char help_file[dos::max_path];
