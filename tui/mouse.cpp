/*
 * Merges mouse input into the key reads: a read gives either a key or key_mouse, with the event
 * left in the caller's field_click. A click stored by hand_click is given out first, before the
 * mouse or the keyboard is asked. The remaining functions test single events and pair presses into
 * double clicks.
 */
#include "tui/mouse.h"

#include "tui/init.h"
#include "tui/keys.h"

namespace {

// The events a field takes: left presses and the wheel.
bool is_taken(const pc::MouseEvent& e)
{
    return e.kind == pc::MouseEvent::Kind::wheel || (e.kind == pc::MouseEvent::Kind::press && e.button == 0);
}

// read gives the key when one waits.
unsigned key_or_click(unsigned (*read)(), field_click& click)
{
    if (click.waiting) {
        click.waiting = false;
        return key_mouse;
    }
    if (!pc::mouse_reset())
        return read();
    for (;;) {
        pc::wait_for_key_or_mouse();
        // No event after the wait means a key ended it; an event of another kind is dropped and
        // the wait starts again.
        if (!pc::mouse_take_event(click.event))
            return read();
        if (is_taken(click.event))
            return key_mouse;
    }
}

}  // namespace

unsigned my_getch_or_click_at(int y, int x, field_click& click)
{
    my_gotoyx(y, x);
    return my_getch_or_click(click);
}

unsigned my_getch_or_click(field_click& click)
{
    return key_or_click(my_getch, click);
}

unsigned getkey_or_click(field_click& click)
{
    return key_or_click(GETKEY, click);
}

bool is_press(const pc::MouseEvent& event)
{
    return event.kind == pc::MouseEvent::Kind::press;
}

bool clicked_in(const pc::MouseEvent& event, int y, int x, int height, int width)
{
    return event.row >= y && event.row < y + height && event.column >= x && event.column < x + width;
}

void hand_click(field_click& to, const field_click& from)
{
    to.event = from.event;
    to.waiting = true;
}

bool is_double_click(last_press& last, int entry, std::uint64_t time_ms)
{
    // Presses on entry 3 at 1000, 1400 and 1600 ms give false, true, false: the second resets last
    // to entry 0.
    const bool twice = last.entry == entry && time_ms >= last.time_ms && time_ms - last.time_ms <= double_click_ms;
    last = twice ? last_press{} : last_press{entry, time_ms};
    return twice;
}

void drop_clicks()
{
    pc::MouseEvent ignored;
    while (pc::mouse_take_event(ignored)) {
    }
}
