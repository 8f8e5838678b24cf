/*
 * Copies a text into its own heap block; strnlen stops at limit, so a longer text is cut and need
 * not be terminated within it.
 */
#include "tui/stdpanel/panel_text.h"

#include <cstring>

#include "tui/assert.h"

char* panel_copy(const char* text, std::size_t limit, const char* module, int line)
{
    const std::size_t length = strnlen(text, limit);
    auto* copy = static_cast<char*>(tcua_alloc(length + 1, stdpanel_banner, module, line));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}
