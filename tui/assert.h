// Module MISC: the library assertion, the one way out when the heap is
// exhausted, and the allocation every module makes at its assertion sites.
#pragma once
#include <cstddef>

constexpr const char* tcua_banner = "TESSARO SAA/CUA Library";
constexpr const char* stdpanel_banner = "Standard Panel Library";
constexpr const char* help_banner = "Help System";

// Non-zero: the assertion panel and the error panels beep.
extern int beep_errors;

// Shows "Unrecoverable Error" with the banner, the module name (lower case,
// after its last backslash) and the line, then ends the program with status 3.
[[noreturn]] void tcua_assertfail(const char* banner, const char* module, int line);

// n bytes from the heap (release with std::free); when none are left the
// assertion is raised with the caller's banner, module and line.
void* tcua_alloc(std::size_t n, const char* banner, const char* module, int line);
