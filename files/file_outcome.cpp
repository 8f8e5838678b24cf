/*
 * Formats a failed outcome's message; error must not be null here.
 */
#include "files/file_outcome.h"

#include <cstdio>

std::string outcome_text(const file_outcome& outcome)
{
    char text[80];
    std::snprintf(text, sizeof text, outcome.error, outcome.value);
    return text;
}
