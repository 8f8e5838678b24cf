// Gives the terminal back when the process dies of a signal: the bytes that
// leave the full-screen mode are written and the tty mode is put back
// before the signal takes its default course.
#pragma once
#include <string_view>

#include <termios.h>

namespace pc::term {

// Installs the handlers on first use; later calls replace what is restored.
void arm_restore(int fd, const termios& mode, std::string_view bytes);
// Puts back the handlers that were there before.
void disarm_restore();

}  // namespace pc::term
