#include "platform/host/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace pc {

namespace {

volatile std::sig_atomic_t signalled = 0;

void on_stop(int)
{
    signalled = 1;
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
}

bool stop_signalled()
{
    return signalled != 0;
}

}  // namespace pc
