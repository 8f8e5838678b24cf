/*
 * Copies texts to the heap, passing the caller's line on to tcua_alloc.
 */
#include "help/help_text.h"

#include <cstring>

#include "tui/assert.h"

char* help_copy(const char* text, int line)
{
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(tcua_alloc(size, help_banner, "MISCHELP", line));
    std::memcpy(copy, text, size);
    return copy;
}
