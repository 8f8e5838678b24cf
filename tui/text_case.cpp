/*
 * Compares letter by letter after folding both sides; a text shorter than prefix differs at its
 * terminator, and an empty prefix matches.
 */
#include "tui/text_case.h"

#include "platform/dos/letter_case.h"

bool begins_ignoring_case(const char* text, const char* prefix)
{
    for (; *prefix; ++prefix, ++text)
        if (dos::toupper(*text) != dos::toupper(*prefix))
            return false;
    return true;
}
