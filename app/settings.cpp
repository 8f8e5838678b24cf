/*
 * Joins program_dir and a filename; program_dir must be set first.
 */
#include "app/settings.h"

std::string program_dir;

namespace {
std::string default_path;
}

char* default_dir(const char* filename)
{
    default_path = program_dir + filename;
    return default_path.data();
}
