#include "tui/text_case.h"

char upper_case(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

void upper_case(char* text)
{
    for (; *text; ++text)
        *text = upper_case(*text);
}

bool begins_ignoring_case(const char* text, const char* prefix)
{
    for (; *prefix; ++prefix, ++text)
        if (upper_case(*text) != upper_case(*prefix))
            return false;
    return true;
}
