// The standard panels' own copies of the texts they are given.
#pragma once
#include <cstddef>

// A heap copy of at most limit characters of text (release with std::free);
// the assertion names the Standard Panel Library and the caller's module.
char* panel_copy(const char* text, std::size_t limit, const char* module, int line);
