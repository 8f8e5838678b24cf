// Module MOUSE: clicks read with the keys, as a library that asks the mouse
// driver reads them. A field's key read gives a key, or key_mouse with the
// event in the field's click; a press outside the field ends its input, and
// the dialog's code hands the click on to the field it hit.
#pragma once
#include <cstdint>

#include "platform/bios/mouse.h"

// Beyond the 16 bits of any BIOS code, so no key reads as it: a press of the
// left button or a turn of the wheel came.
constexpr unsigned key_mouse = 0x10000;

// Two presses on one row this close together are a double click.
constexpr std::uint64_t double_click_ms = 500;

struct field_click {
    pc::MouseEvent event;  // the press or wheel turn that key_mouse stands for
    bool waiting = false;  // handed on with the focus: the field's first input
};

// The entry a list was last pressed on, to tell a double click.
struct last_press {
    int entry = 0;  // 0: none
    std::uint64_t time_ms = 0;
};
// Whether a press on entry is the second of a double click; a double click
// is forgotten, so a third press starts anew.
bool is_double_click(last_press& last, int entry, std::uint64_t time_ms);

// my_getch_at; with a mouse also a left press or a wheel turn, as key_mouse
// with the event in click (other buttons and releases are passed over).
unsigned my_getch_or_click_at(int y, int x, field_click& click);
unsigned my_getch_or_click(field_click& click);  // the cursor where it is
// The same through GETKEY, with the cursor where it is.
unsigned getkey_or_click(field_click& click);

bool is_press(const pc::MouseEvent& event);
// Whether the event's cell is inside the rectangle.
bool clicked_in(const pc::MouseEvent& event, int y, int x, int height, int width);
// to's field takes from's event first when it gets the focus.
void hand_click(field_click& to, const field_click& from);
// Clicks that came while the program was busy would act on whatever screen
// waits next: they are dropped, as a key read alone drops them.
void drop_clicks();

// A panel's places 0 to count - 1: click_of(i) is the click place i takes,
// hit(i, event) whether the event is on it. The place the focused one's
// press is on gets the focus with the click; the focus stays when it hit none.
template <class Click_of, class Hit>
int focus_clicked_place(int focus, int count, Click_of click_of, Hit hit)
{
    const field_click from = click_of(focus);
    for (int i = 0; i < count; ++i)
        if (hit(i, from.event)) {
            hand_click(click_of(i), from);
            return i;
        }
    return focus;
}
