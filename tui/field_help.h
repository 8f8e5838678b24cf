// Module MISC: the key summary a field writes on row 24 while it has the
// focus, when the library owns that row (is_help_line).
#pragma once

void put_field_help(const char* text);
