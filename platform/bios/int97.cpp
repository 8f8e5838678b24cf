/*
 * Provides four interval timers behind an interrupt: callers start and cancel them through
 * registers, and a tick counts the active ones down and calls the routines that are due. The state
 * sits in one shared Service object. The host timer needs to run only while some timer is active,
 * so code that changes the active flags calls set_running afterwards.
 */
#include "platform/bios/int97.h"

#include <array>

#include "platform/pc/cpu.h"
#include "platform/host/timer.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"

namespace pc {

namespace {

struct ServiceTimer {
    bool active;
    FarAddr routine;
    std::uint32_t interval;  // in 10 ms units
    std::uint32_t left;
};

struct Service {
    std::array<ServiceTimer, 4> timers{};
    int host_timer = -1;  // opened once, at the first fitting with host ticks
    bool host_ticks = false;
};

Service& service()
{
    static Service s;
    return s;
}

void set_running()
{
    Service& s = service();
    if (s.host_ticks)
        host_timer_run(s.host_timer, int97_active() ? int97_period_ns : 0);
}

std::uint8_t start(const Regs& r)
{
    const std::uint16_t flags = peekw(r.es, r.di);
    const FarAddr routine{peekw(r.es, std::uint16_t(r.di + 4)), peekw(r.es, std::uint16_t(r.di + 2))};
    // The high word comes first: words 0 and 1 give one unit, words 1 and 0 give 65536.
    const std::uint32_t interval =
        std::uint32_t(peekw(r.es, std::uint16_t(r.di + 6))) << 16 | peekw(r.es, std::uint16_t(r.di + 8));
    if (flags != 0 || interval == 0)
        return 0;
    auto& timers = service().timers;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (!timers[i].active) {
            timers[i] = {true, routine, interval, interval};
            set_running();
            // Handles count from 1, because 0 reports failure.
            return std::uint8_t(i + 1);
        }
    }
    return 0;
}

void cancel(std::uint8_t handle)
{
    auto& timers = service().timers;
    if (handle >= 1 && handle <= timers.size())
        timers[handle - 1u].active = false;
    set_running();
}

void entry()
{
    Regs& r = cpu().regs;
    switch (r.ax >> 8) {
    case 0: r.ax = std::uint16_t((r.ax & 0xFF00) | start(r)); break;
    case 1: cancel(std::uint8_t(r.ax)); break;
    default: break;
    }
}

}  // namespace

void fit_int97(std::uint16_t segment, std::uint16_t offset, bool host_ticks)
{
    Service& s = service();
    for (ServiceTimer& t : s.timers)
        t.active = false;
    // Must come before host_ticks is replaced: with the flag already false, set_running would do
    // nothing and leave the host timer running.
    set_running();
    s.host_ticks = host_ticks;
    if (host_ticks && s.host_timer < 0)
        s.host_timer = host_timer_open(int97_tick);
    place_routine({segment, offset}, entry, Return::interrupt);
    set_vector(int97_vector, {segment, offset});
}

void int97_tick()
{
    // The service runs at interrupt time, so never while interrupts are off.
    if (!interrupts_enabled())
        return;
    for (ServiceTimer& t : service().timers) {
        if (t.active && --t.left == 0) {
            // Reloaded before the call, so that a routine which cancels or restarts timers does
            // not have its changes overwritten.
            t.left = t.interval;
            far_call(t.routine);
        }
    }
}

int int97_active()
{
    int n = 0;
    for (const ServiceTimer& t : service().timers)
        n += t.active;
    return n;
}

}  // namespace pc
