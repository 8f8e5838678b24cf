// Module STR_ADA: the editor of the channel editor's fixed-width numeric
// fields. Unlike the library's string field it reads keys through the
// enhanced service, lets the keypad type digits and the point, never
// scrolls and keeps the text at its full width: a deleted position shows
// B0h and the text gets a 0 in its place at the end.
#pragma once
#include "tui/string.h"

// Edits a field whose text holds exactly view_size characters (field_size
// equal to view_size). Ends on the first key that is not an editing key and
// returns it, keypad Enter as Enter; after an Alt key the field is redrawn
// at rest.
unsigned dialog_string_ada(String string);

// The class of a key for the editor, rewriting the keypad's point and Del
// keys: 1 an editing key, 2 a key that is ignored, 0 a key that ends it.
int is_member_string_char(unsigned* key);
