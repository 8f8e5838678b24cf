/*
 * Folds case by fixed byte arithmetic, so strupr never changes a string's length.
 */
#include "platform/dos/letter_case.h"

namespace dos {

char toupper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

char* strupr(char* text)
{
    for (char* p = text; *p; ++p)
        *p = toupper(*p);
    return text;
}

}  // namespace dos
