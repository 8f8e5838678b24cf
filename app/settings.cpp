#include "app/settings.h"

#include <cstdio>

char program_dir[dos::max_path];

namespace {
char default_path[dos::max_path];
}

char* default_dir(const char* filename)
{
    std::snprintf(default_path, sizeof default_path, "%s%s", program_dir, filename);
    return default_path;
}
