/*
 * Serves mouse calls from the machine's queue of mouse events, which take_host_input fills.
 */
#include "platform/bios/mouse.h"

#include "platform/bios/keyboard.h"
#include "platform/pc/machine.h"

namespace pc {

bool mouse_reset()
{
    return machine().mouse_present;
}

bool mouse_take_event(MouseEvent& event)
{
    Machine& m = machine();
    // The host is asked only when nothing waits, so events come out in the order they arrived.
    if (m.mouse_queue.empty())
        take_host_input(false);
    if (m.mouse_queue.empty())
        return false;
    event = m.mouse_queue.front();
    m.mouse_queue.pop_front();
    return true;
}

void wait_for_key_or_mouse()
{
    const Machine& m = machine();
    while (m.key_queue.empty() && m.mouse_queue.empty())
        take_host_input(true);
}

}  // namespace pc
