// Module FLIST: the file list field of the file prompt. A directory's files
// in a framed box of two columns, with a detail line of the selected file
// elsewhere in the dialog, a scroll bar and type-ahead. While it has the
// focus it writes the selected file's full name into the name field.
#pragma once
#include "tui/dialog.h"
#include "tui/mouse.h"
#include "tui/string.h"

struct flist_handle {
    Window win;                // the box, destructive
    const char* const* list;   // the caller's listing lines, item k at k - 1
    const char* const* names;  // beside each, the file's whole name
    int count;                 // -1: not listed yet, the box asks to be entered
    int* start;                // caller's first visible number, always odd
    int* element_selected;     // caller's selected number
    int detail_y;              // screen position of the detail line
    int detail_x;
    const char* path;  // put in front of a name for the name field
    String name_field;
    field_click click;
};
using Flist = flist_handle*;

// At (y, x) of the dialog, 31 columns by height rows; the detail position
// is relative to the dialog too. The summary goes on the bottom frame line.
Flist create_flist(Dialog dialog, int y, int x, int height, const char* title, const char* summary,
                   const char* const* list, const char* const* names, int count, int* start, int* element_selected,
                   int detail_y, int detail_x, const char* path, String name_field);
// Runs the field's key loop; returns the critical key that ended it, or
// key_mouse for a press off the box. Never given the focus in its not-listed
// form. Clicks select, a double click is Enter, the wheel scrolls a row.
unsigned dialog_flist(Flist flist);
void remove_flist(Flist flist);
// Whether the event is inside the box, frame included.
bool flist_hit(Flist flist, const pc::MouseEvent& event);

// (y, x): the screen position of the box's interior; rows: its rows.
void put_flist(int y, int x, int rows, const char* const* list, int count, int start, int element_selected,
               int detail_y, int detail_x);
