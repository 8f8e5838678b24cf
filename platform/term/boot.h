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
// CHANPROG_ADAPTER names no adapter.
void boot_host();

// CHANPROG_ADAPTER (mono, colour; unset or empty: by the terminal's
// colours) and the colours that terminfo reports. error is set when the
// setting is none of these.
struct AdapterChoice {
    Adapter adapter;
    std::string error;
};
AdapterChoice choose_adapter(const char* setting, int colours);

}  // namespace pc
