/*
 * Builds the assertion's console text and module name without needing a screen.
 */
#include <cstdio>
#include <string>

#include "tui/assert.h"

namespace {

constexpr int text_size = 256;

}  // namespace

// Clearing at each separator keeps the last part: "C\FLIST" gives "flist".
std::string tcua_module_name(const char* module)
{
    std::string name;
    for (const char* p = module; *p; ++p) {
        if (*p == '\\' || *p == '/')
            name.clear();
        else
            name += *p >= 'A' && *p <= 'Z' ? char(*p - 'A' + 'a') : *p;
    }
    return name;
}

std::string tcua_assert_text(const char* banner, const std::string& name, int line)
{
    char first[text_size];
    char second[text_size];
    // Each line has its own 255-character limit, so a long banner leaves the module line whole.
    std::snprintf(first, sizeof first, "Unrecoverable Error: \"%s Assertion Failed\"\n", banner);
    std::snprintf(second, sizeof second, "                     Module: %s, Line: %d\n", name.c_str(), line);
    return std::string(first) + second;
}
