// The signals that end a process unless it catches them.
#pragma once
#include <csignal>

namespace pc {

// Every signal whose default ends the process, but SIGKILL, which cannot be
// caught, SIGXFSZ, which the program ignores, and the real-time signals,
// whose numbers are known only at run time.
inline constexpr int ending_signals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                         SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                         SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

}  // namespace pc
