#include "platform/term/signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/safe_save.h"
#include "platform/host/ending_signals.h"

namespace pc::term {

namespace {

// Faults of the program itself: a sanitizer's handler here is replaced, and
// called after the terminal is back. Elsewhere a handler of the program's
// own stays.
bool is_fault(int sig)
{
    return sig == SIGILL || sig == SIGTRAP || sig == SIGABRT || sig == SIGBUS || sig == SIGFPE || sig == SIGSEGV ||
           sig == SIGSYS;
}

bool is_deferred_end(int sig)
{
    return sig == SIGHUP || sig == SIGTERM;
}

// Read by the handlers only: no allocation, no locks.
struct Restore {
    volatile sig_atomic_t armed = 0;
    int fd = -1;
    termios mode{};
    char bytes[256]{};
    std::size_t length = 0;
    bool installed = false;
    bool handled[NSIG]{};  // our handler is in, over previous
    struct sigaction previous[NSIG] {};
    struct sigaction previous_xfsz {};
    int wake[2] = {-1, -1};  // a byte for every deferred signal
    volatile sig_atomic_t end = 0;
    volatile sig_atomic_t suspend = 0;
    volatile sig_atomic_t resumed = 0;
};

Restore restore;

void give_terminal_back()
{
    if (!restore.armed)
        return;
    restore.armed = 0;
    [[maybe_unused]] ssize_t n = write(restore.fd, restore.bytes, restore.length);
    tcsetattr(restore.fd, TCSANOW, &restore.mode);
}

void on_ending_signal(int sig)
{
    give_terminal_back();
    dos::abandon_unfinished_output();
    // The signal now takes the course it would have taken without us.
    sigaction(sig, &restore.previous[sig], nullptr);
    raise(sig);
}

void wake_the_program()
{
    const int saved = errno;
    const char b = 0;
    [[maybe_unused]] ssize_t n = write(restore.wake[1], &b, 1);
    errno = saved;
}

void on_deferred_signal(int sig)
{
    // A hang-up comes twice, from the terminal and from the shell: the
    // first one counts.
    if (is_deferred_end(sig)) {
        if (!restore.end)
            restore.end = sig;
    } else if (sig == SIGTSTP) {
        restore.suspend = 1;
    } else {
        restore.resumed = 1;
    }
    wake_the_program();
}

void install(int sig, void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(sig, nullptr, &restore.previous[sig]);
    const auto was = restore.previous[sig].sa_handler;
    restore.handled[sig] = was == SIG_DFL || (was != SIG_IGN && is_fault(sig));
    if (restore.handled[sig])
        sigaction(sig, &action, nullptr);
}

void install_all()
{
    if (restore.wake[0] < 0 && pipe2(restore.wake, O_NONBLOCK | O_CLOEXEC) != 0)
        restore.wake[0] = restore.wake[1] = -1;
    for (int sig : pc::ending_signals)
        install(sig, is_deferred_end(sig) ? on_deferred_signal : on_ending_signal,
                is_deferred_end(sig) ? SA_RESTART : SA_NODEFER);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        install(sig, on_ending_signal, SA_NODEFER);
    install(SIGTSTP, on_deferred_signal, SA_RESTART);
    install(SIGCONT, on_deferred_signal, SA_RESTART);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &restore.previous_xfsz);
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
        install_all();
        restore.installed = true;
    }
    restore.armed = 1;
}

void disarm_restore()
{
    restore.armed = 0;
    if (!restore.installed)
        return;
    for (int sig = 1; sig < NSIG; ++sig)
        if (restore.handled[sig]) {
            sigaction(sig, &restore.previous[sig], nullptr);
            restore.handled[sig] = false;
        }
    sigaction(SIGXFSZ, &restore.previous_xfsz, nullptr);
    restore.installed = false;
}

int deferred_signal_fd()
{
    return restore.wake[0];
}

Deferred take_deferred()
{
    char bytes[64];
    while (restore.wake[0] >= 0 && read(restore.wake[0], bytes, sizeof bytes) > 0) {
    }
    Deferred d;
    d.end = restore.end;
    d.suspend = restore.suspend;
    d.resumed = restore.resumed;
    restore.suspend = 0;
    restore.resumed = 0;
    return d;
}

void hold_endings()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void end_by_signal(int sig)
{
    disarm_restore();
    std::signal(sig, SIG_DFL);
    // Only sig is let through: the other ending signal, held since it came
    // while the work was kept, must not end the process in its place.
    raise(sig);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::_Exit(128 + sig);
}

void stop_process()
{
    // SIGSTOP, not SIGTSTP: a process group without a shell to continue it
    // would have SIGTSTP discarded.
    raise(SIGSTOP);
}

}  // namespace pc::term
