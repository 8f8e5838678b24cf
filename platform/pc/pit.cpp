#include "platform/pc/pit.h"

#include "platform/host/timer.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"

namespace pc {

namespace {

constexpr std::uint8_t select_mask = 0xC0;  // 00 = counter 0
constexpr std::uint8_t access_mask = 0x30;  // 01 low, 10 high, 11 low then high
constexpr std::uint8_t access_low = 0x10;
constexpr std::uint8_t access_high = 0x20;

class Pit : public PortDevice {
public:
    PitPorts ports{};
    std::uint32_t input_hz = 0;
    int host_timer = -1;  // opened once, at the first fitting with host ticks
    bool host_ticks = false;
    PitState state{};
    bool high_next = false;  // low/high access: the next write is the high byte
    std::uint16_t latch = 0;

    std::uint8_t in(std::uint16_t) override { return 0xFF; }

    void out(std::uint16_t port, std::uint8_t value) override
    {
        if (port == ports.control) {
            if ((value & select_mask) == 0 && (value & access_mask) != 0) {
                state.control = value;
                high_next = (value & access_mask) == access_high;
            }
            return;
        }
        if (port != ports.counter0)
            return;
        const std::uint8_t access = state.control & access_mask;
        if (access == access_low) {
            load(value);
        } else if (access == access_high) {
            load(std::uint16_t(value << 8));
        } else if (!high_next) {
            latch = value;
            high_next = true;
        } else {
            high_next = false;
            load(std::uint16_t(latch | value << 8));
        }
    }

    void load(std::uint16_t count)
    {
        state.programmed = true;
        state.divisor = count == 0 ? 65536u : count;
        state.period_ns = std::uint64_t(state.divisor) * 1000000000u / input_hz;
        if (host_ticks)
            host_timer_run(host_timer, state.period_ns);
    }
};

Pit& pit()
{
    static Pit device;
    return device;
}

}  // namespace

void fit_pit(PitPorts ports, std::uint32_t input_hz, bool host_ticks)
{
    Pit& p = pit();
    detach_ports(&p);
    if (p.host_ticks)
        host_timer_run(p.host_timer, 0);
    p.ports = ports;
    p.input_hz = input_hz;
    p.state = {};
    p.high_next = false;
    p.host_ticks = host_ticks;
    if (host_ticks && p.host_timer < 0)
        p.host_timer = host_timer_open(pit_tick);
    const std::uint16_t first = ports.counter0 < ports.control ? ports.counter0 : ports.control;
    const std::uint16_t last = ports.counter0 < ports.control ? ports.control : ports.counter0;
    attach_ports(first, std::uint16_t(last - first + 1), &p);
}

void pit_tick()
{
    pic_request(0);
}

PitState pit_state()
{
    return pit().state;
}

}  // namespace pc
