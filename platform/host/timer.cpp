/*
 * Turns expiries of POSIX timers into calls of the registered routines. host_timer_open takes the
 * next slot of a fixed table and stores the slot number in the timer's signal value; on_signal
 * reads that number back to find the routine. All timers share one signal, so host_timer_hold
 * masks them together.
 */
#include "platform/host/timer.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace pc {

namespace {

constexpr int tick_signal = SIGALRM;

struct HostTimer {
    timer_t id;
    HostTick tick;
};

std::array<HostTimer, 4> timers{};
int timer_count = 0;

void on_signal(int, siginfo_t* info, void*)
{
    const int n = info->si_value.sival_int;
    // A SIGALRM from elsewhere, such as kill or alarm, carries another si_code and is ignored.
    if (info->si_code == SI_TIMER && n >= 0 && n < timer_count)
        timers[std::size_t(n)].tick();
}

// Statics are destroyed after the atexit handlers run: no tick may reach
// the machine then.
void silence_at_exit()
{
    host_timer_hold(true);
    for (int i = 0; i < timer_count; ++i)
        host_timer_run(i, 0);
}

[[noreturn]] void no_timer()
{
    static const char text[] = "emulated PC: the host gives no interval timer\n";
    [[maybe_unused]] const ssize_t n = ::write(2, text, sizeof text - 1);
    std::abort();
}

}  // namespace

int host_timer_open(HostTick tick)
{
    if (timer_count == 0) {
        struct sigaction action {};
        action.sa_sigaction = on_signal;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(tick_signal, &action, nullptr) != 0)
            no_timer();
        std::atexit(silence_at_exit);
    }
    if (timer_count == int(timers.size()))
        no_timer();
    const int n = timer_count;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = tick_signal;
    event.sigev_value.sival_int = n;
    // The routine goes in before the timer exists and the count rises last, so the handler accepts
    // only finished slots.
    timers[std::size_t(n)].tick = tick;
    if (timer_create(CLOCK_MONOTONIC, &event, &timers[std::size_t(n)].id) != 0)
        no_timer();
    timer_count = n + 1;
    return n;
}

void host_timer_run(int timer, std::uint64_t period_ns)
{
    const timespec period{time_t(period_ns / 1000000000u), long(period_ns % 1000000000u)};
    // The first expiry comes one full period after the call; a zero period disarms the timer.
    const itimerspec spec{period, period};
    timer_settime(timers[std::size_t(timer)].id, 0, &spec, nullptr);
}

void host_timer_hold(bool hold)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, tick_signal);
    // Holds do not nest: one release undoes any number of them.
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

}  // namespace pc
