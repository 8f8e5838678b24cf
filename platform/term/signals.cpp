#include "platform/term/signals.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace pc::term {

namespace {

constexpr int fatal_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV};
constexpr int signal_count = sizeof fatal_signals / sizeof fatal_signals[0];

// Read by the handler only: no allocation, no locks.
struct Restore {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    termios mode{};
    char bytes[256]{};
    std::size_t length = 0;
    bool installed = false;
    bool handled[signal_count]{};  // not for signals that were ignored
    struct sigaction previous[signal_count]{};
};

Restore restore;

void on_fatal_signal(int sig)
{
    if (restore.armed) {
        restore.armed = 0;
        [[maybe_unused]] ssize_t n = write(restore.fd, restore.bytes, restore.length);
        tcsetattr(restore.fd, TCSANOW, &restore.mode);
    }
    // The signal now takes the course it would have taken without us.
    for (int i = 0; i < signal_count; ++i)
        if (fatal_signals[i] == sig)
            sigaction(sig, &restore.previous[i], nullptr);
    raise(sig);
}

}  // namespace

void arm_restore(int fd, const termios& mode, std::string_view bytes)
{
    restore.armed = 0;
    restore.fd = fd;
    restore.mode = mode;
    restore.length = std::min(bytes.size(), sizeof restore.bytes);
    std::memcpy(restore.bytes, bytes.data(), restore.length);
    if (!restore.installed) {
        struct sigaction action{};
        action.sa_handler = on_fatal_signal;
        action.sa_flags = SA_NODEFER;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < signal_count; ++i) {
            sigaction(fatal_signals[i], nullptr, &restore.previous[i]);
            restore.handled[i] = restore.previous[i].sa_handler != SIG_IGN;
            if (restore.handled[i])
                sigaction(fatal_signals[i], &action, nullptr);
        }
        restore.installed = true;
    }
    restore.armed = 1;
}

void disarm_restore()
{
    restore.armed = 0;
    if (!restore.installed)
        return;
    for (int i = 0; i < signal_count; ++i)
        if (restore.handled[i])
            sigaction(fatal_signals[i], &restore.previous[i], nullptr);
    restore.installed = false;
}

}  // namespace pc::term
