/*
 * Puts a titled frame around a list and highlights the frame's lines while the list has the input.
 * create_xlist draws the frame and returns the plain list handle; dialog_xlist recolours the
 * lines, runs dialog_list and puts the resting colours back before returning its key.
 */
#include "tui/xlist.h"

#include <cstdlib>

#include "tui/assert.h"
#include "tui/draw.h"

Xlist create_xlist(Dialog dialog, int y, int x, int height, int width, const char* title, const char* const* list,
                   int count, int* start, int* element_selected, const char* text)
{
    // The window is created destructive, so removing it restores nothing and the frame stays on
    // screen.
    const unsigned char plain = color_data.not_select_color;
    // Only the drawing is wanted: the record goes at once.
    remove_window(create_window(dialog->win->y + y, dialog->win->x + x, height, width, plain,
                                color_data.checkbox_bold_color, plain, title, 0, 1, 1, 1, 0));
    // The list lies inside the frame, one row down and two rows shorter. Its position is relative
    // to the dialog, unlike the screen coordinates passed to create_window.
    return create_list(dialog, y + 1, x, height - 2, width, list, count, start, element_selected, text);
}

unsigned dialog_xlist(Xlist xlist)
{
    const Window w = xlist->win;
    const int bottom = w->y + w->height - 1;
    // Saved before recolouring because the title line holds two colours; the bottom line has one
    // and can simply be repainted.
    screen_element* top_line = get_screen(w->y, w->x, 1, w->width);
    if (!top_line)
        tcua_assertfail(tcua_banner, "XLIST", __LINE__);
    // Mode 2 changes attributes only, so the title and frame characters remain.
    put_area(w->y, w->x, 1, w->width, 2, 0, color_data.checkbox_bold_color);
    put_area(bottom, w->x, 1, w->width, 2, 0, color_data.checkbox_bold_color);
    const unsigned key = dialog_list(xlist);
    // The saved line gives the title its own colours back.
    put_screen(top_line, w->y, w->x, 1, w->width);
    put_area(bottom, w->x, 1, w->width, 2, 0, color_data.not_select_color);
    std::free(top_line);
    return key;
}

void remove_xlist(Xlist xlist)
{
    remove_list(xlist);
}
