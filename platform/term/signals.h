// What signals do while the program has the terminal. One that would end
// the process gives the terminal back first and then takes its course.
// SIGHUP, SIGTERM, SIGTSTP and SIGCONT wait for the program's next look at
// the keyboard, where it can keep its work, stop, or set the terminal up
// again outside a signal handler.
#pragma once
#include <string_view>

#include <termios.h>

namespace pc::term {

// Installs the handlers on first use; later calls replace what is restored:
// bytes written to fd (they leave the full-screen mode) and the tty mode.
// Meanwhile SIGXFSZ is ignored, so that a write beyond the host's file size
// limit fails as a write.
void arm_restore(int fd, const termios& mode, std::string_view bytes);
// Puts back the handlers that were there before.
void disarm_restore();

struct Deferred {
    int end = 0;           // SIGHUP or SIGTERM: the process is asked to end
    bool suspend = false;  // SIGTSTP: the process is asked to stop
    bool resumed = false;  // SIGCONT: the terminal may have been changed meanwhile
};

// Readable while a deferred signal waits; -1 before the first arm_restore.
int deferred_signal_fd();
// The signals that arrived since the last call.
Deferred take_deferred();

// From now on SIGHUP and SIGTERM wait: the program is ending already.
void hold_endings();
// Ends the process by sig, as it would end without handlers, whatever
// other ending signal is held meanwhile.
[[noreturn]] void end_by_signal(int sig);
// Stops the process; returns when it is continued.
void stop_process();

}  // namespace pc::term
