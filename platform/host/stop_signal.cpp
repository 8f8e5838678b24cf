#include "platform/host/stop_signal.h"

#include <csignal>
#include <initializer_list>

#include "platform/dos/safe_save.h"
#include "platform/host/ending_signals.h"

namespace pc {

namespace {

volatile std::sig_atomic_t signalled = 0;

void on_stop(int)
{
    signalled = 1;
}

// Any other end gives up a save in progress first. The handler is gone
// when it runs, so the signal then takes its own course.
void on_ending(int sig)
{
    dos::abandon_unfinished_output();
    raise(sig);
}

bool is_stop_signal(int sig)
{
    return sig == SIGINT || sig == SIGTERM || sig == SIGHUP;
}

}  // namespace

void catch_stop_signals()
{
    struct sigaction action {};
    action.sa_handler = on_stop;
    action.sa_flags = SA_RESTART;  // writes and sleeps go on; the command stops between units
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    struct sigaction ending {};
    ending.sa_handler = on_ending;
    ending.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&ending.sa_mask);
    for (int signal : ending_signals) {
        struct sigaction was {};
        // What is ignored stays so, and a handler of another (a sanitizer's) stays in.
        if (!is_stop_signal(signal) && sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_DFL)
            sigaction(signal, &ending, nullptr);
    }
}

bool stop_signalled()
{
    return signalled != 0;
}

}  // namespace pc
