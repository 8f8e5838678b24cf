// Module RADIO: radio-button sets, groups of "( )" marks of which exactly one
// is selected. Focus and selection are the same button: moving selects.
#pragma once
#include "tui/dialog.h"
#include "tui/mouse.h"

struct radio_handle {
    int relative_y;    // row in the set, 1 for its first row
    int relative_x;    // column of the mark's inner cell; "(" is one to the left
    const char* text;  // the label, marked spans allowed
};
using Radio = radio_handle;

struct radioset_handle {
    int y;  // screen position of the set's origin
    int x;
    const Radio* list;  // the caller's buttons, kept by reference
    int count;
    int* element_selected;  // the caller's selection, counted from 1
    field_click click;
};
using Radioset = radioset_handle*;

// A set has at least one button.

// Clears height x width at (y, x) of the dialog, draws the buttons with
// *element_selected marked.
Radioset create_radioset(Dialog dialog, int y, int x, int height, int width, const Radio* list, int count,
                         int* element_selected);
// Runs the set's key loop until a critical key, or a press off its buttons
// (key_mouse); stores the selection and returns that key. A press on a
// button's mark or label selects it.
unsigned dialog_radioset(Radioset set);
void remove_radioset(Radioset set);
// Whether the event is on one of the set's buttons.
bool radioset_hit(Radioset set, const pc::MouseEvent& event);

// At rest, on screen coordinates.
void put_radioset(int y, int x, const Radio* list, int count, int selected);
// The key loop proper, on screen coordinates.
unsigned dialog_radioset_help(int y, int x, const Radio* list, int count, int* element_selected);
