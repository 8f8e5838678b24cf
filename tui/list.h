// Module LIST: a column of caller-owned texts inside a dialog, with a
// selection mark, a scroll bar and type-ahead. The list never copies or
// changes the texts; it keeps the caller's top and selected numbers (both
// counted from 1) and writes them back when it loses the focus.
#pragma once
#include "tui/dialog.h"
#include "tui/mouse.h"

struct list_handle {
    Window win;               // side lines only, destructive
    const char* const* list;  // entry k at position k - 1
    int count;
    int* start;             // caller's number of the entry on the first row
    int* element_selected;  // caller's number of the selected entry
    int view_x;             // characters typed ahead for the first focus; cursor column
    field_click click;
};
using List = list_handle*;

// At dialog row y, column x (the left side line); text, null or empty for
// none, preselects an entry by type-ahead.
List create_list(Dialog dialog, int y, int x, int rows, int width, const char* const* list, int count, int* start,
                 int* element_selected, const char* text);
// Runs the list's key loop; returns the critical key that ended it, or
// key_mouse for a press off the list. A press selects the entry under it, a
// double click is Enter, the wheel scrolls a row a notch.
unsigned dialog_list(List list);
void remove_list(List list);
// Whether the event is on the list's rows, side lines included.
bool list_hit(List list, const pc::MouseEvent& event);

// On screen coordinates of the first text cell; the mark column is x - 1,
// the scroll bar column x + width.
void put_list(int y, int x, int rows, int width, const char* const* list, int count, int start, int selected);
unsigned dialog_list_help(int y, int x, int rows, int width, const char* const* list, int count, int* start,
                          int* element_selected, int view_x);
