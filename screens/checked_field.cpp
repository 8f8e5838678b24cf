/*
 * Keeps the input in one field until its text passes the check or an unchecked key ends it.
 */
#include "screens/checked_field.h"

#include <cstring>

#include "screens/str_ada.h"
#include "tui/keys.h"

unsigned dialog_checked_string(String field, unsigned own_key, Validator validate, const char* frequency,
                               const char* offset)
{
    for (;;) {
        const unsigned key = dialog_string_ada(field);
        if (key == key_f1 || key == key_esc || key == own_key)
            return key;
        char formatted[9];
        if (validate(frequency, offset, formatted)) {
            // Nine bytes take the terminator along with the eight characters.
            std::memcpy(field->field, formatted, sizeof formatted);
            put_string(field);
            return key;
        }
    }
}
