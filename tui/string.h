// Module STRING: one-line text entry fields. A field shows view_size cells
// of a caller's buffer, scrolls sideways over longer texts and follows the
// library-wide insert mode.
#pragma once
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/mouse.h"

// Called on Down with the field's buffer; returns non-zero when it replaced
// the text. history is the field's own, null when it has none.
using Down_key_function = int (*)(char* field, int field_size, History* history);

struct string_handle {
    int y;          // screen row of the field
    int x;          // screen column of its first cell
    int view_size;  // cells shown
    char* field;    // the caller's buffer of field_size + 1 bytes
    int field_size;
    History* history;
    Down_key_function down_key_function;
    field_click click;
};
using String = string_handle*;

// A field at (y, x) of the dialog, drawn at rest with its history mark.
String create_string(Dialog dialog, int y, int x, int view_size, char* field, int field_size, History* history,
                     Down_key_function down_key_function);
// Writes the field's key summary when the library owns row 24, then edits;
// returns the critical key that ended the input, or key_mouse for a press
// off the field. A press on it puts the cursor there, keeping the text; one
// on the down key function's mark is Down.
unsigned dialog_string(String string);
// The editor proper, on screen coordinates.
unsigned dialog_string_help(int y, int x, int view_size, char* field, int field_size, History* history,
                            Down_key_function down_key_function);
void put_string(String string);
void remove_string(String string);
// On the view or on the mark of a down key function.
bool string_hit(String string, const pc::MouseEvent& event);
