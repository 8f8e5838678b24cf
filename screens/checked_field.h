// A frequency or an offset field of a dialog: the focus stays in it until
// its text passes its check.
#pragma once
#include "tui/string.h"

// validate_frequency or validate_offset of screens/field_checks.h.
using Validator = int (*)(const char* frequency, const char* offset, char* formatted);

// Edits field, whose text is frequency or offset, and checks it against the
// other as validate says; a text that passes is made canonical and redrawn.
// Esc, F1 and own_key leave unchecked. The key that ended the input.
unsigned dialog_checked_string(String field, unsigned own_key, Validator validate, const char* frequency,
                               const char* offset);
