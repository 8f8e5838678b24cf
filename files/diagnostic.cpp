/*
 * Formats a message with its number, cut to 79 characters, for error_panel.
 */
#include "files/diagnostic.h"

#include <cstdio>

#include "tui/stdpanel/error.h"

void diagnostic_error(const char* msg, int value)
{
    char text[80];
    std::snprintf(text, sizeof text, msg, value);
    error_panel(text);
}
