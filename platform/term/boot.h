// The start of the running program: the emulated PC on the terminal it
// was started in.
#pragma once
#include <string>

#include "platform/pc/machine.h"

namespace pc {

// Boots the PC with the terminal console and the host clock; the first
// thing main does, before the printer ports are fitted. Ends the process with status 1 and a message on
// standard error when standard input or output is no terminal, the
// terminal type is unknown or cannot place the cursor, or
// CHANPROG_ADAPTER or CHANPROG_MOUSE has a value it does not know.
void boot_host();

// CHANPROG_ADAPTER (mono, colour; unset or empty: by the terminal's
// colours) and the colours that terminfo reports. error is set when the
// setting is none of these.
struct AdapterChoice {
    Adapter adapter;
    std::string error;
};
AdapterChoice choose_adapter(const char* setting, int colours);

// CHANPROG_MOUSE: on (unset or empty too) turns the terminal's mouse
// reports on, off leaves the terminal's own selection alone. error is set
// when the setting is neither.
struct MouseChoice {
    bool mouse;
    std::string error;
};
MouseChoice choose_mouse(const char* setting);

}  // namespace pc
