// Module XLIST: a list box in a full single-line frame with a title; the
// frame lights up while the list has the focus.
#pragma once
#include "tui/list.h"

using Xlist = list_handle*;

// The frame takes dialog rows y to y + height - 1, the list the rows between.
Xlist create_xlist(Dialog dialog, int y, int x, int height, int width, const char* title, const char* const* list,
                   int count, int* start, int* element_selected, const char* text);
unsigned dialog_xlist(Xlist xlist);
void remove_xlist(Xlist xlist);
