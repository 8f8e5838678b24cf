#include "platform/pc/pit.h"

#include <atomic>

#include "platform/host/timer.h"
#include "platform/pc/machine.h"
#include "platform/pc/pic.h"
#include "platform/pc/ports.h"

namespace pc {

namespace {

constexpr std::uint8_t select_mask = 0xC0;  // 00 = counter 0, 11 = read-back
constexpr std::uint8_t select_read_back = 0xC0;
constexpr std::uint8_t access_mask = 0x30;  // 00 latch, 01 low, 10 high, 11 low then high
constexpr std::uint8_t access_low = 0x10;
constexpr std::uint8_t access_high = 0x20;
// Read-back: bits clear to latch the count and the status, bit 1 for counter 0.
constexpr std::uint8_t read_back_no_count = 0x20;
constexpr std::uint8_t read_back_no_status = 0x10;
constexpr std::uint8_t read_back_counter0 = 0x02;
constexpr std::uint8_t status_output = 0x80;

class Pit : public PortDevice {
public:
    PitPorts ports{};
    std::uint32_t input_hz = 0;
    int host_timer = -1;  // opened once, at the first fitting with host ticks
    bool host_ticks = false;
    PitState state{};
    bool high_next = false;  // low/high access: the next write is the high byte
    std::uint16_t latch = 0;

    std::uint64_t loaded_ns = 0;           // machine time of the last load
    std::atomic<std::uint64_t> pulses{0};  // output pulses since then
    bool count_latched = false;
    std::uint16_t latched_count = 0;
    bool status_latched = false;
    std::uint8_t latched_status = 0;
    bool read_high_next = false;  // low/high access: the next read is the high byte

    std::uint8_t in(std::uint16_t port) override
    {
        if (port != ports.counter0)
            return 0xFF;
        if (status_latched) {
            status_latched = false;
            return latched_status;
        }
        const std::uint16_t count = count_latched ? latched_count : now().count;
        bool high = false;
        switch (state.control & access_mask) {
        case access_low: count_latched = false; break;
        case access_high:
            high = true;
            count_latched = false;
            break;
        default:  // low then high: a latch holds until both are read
            high = read_high_next;
            read_high_next = !read_high_next;
            count_latched = count_latched && read_high_next;
        }
        return std::uint8_t(high ? count >> 8 : count);
    }

    void out(std::uint16_t port, std::uint8_t value) override
    {
        // The read-back test comes first because its top bits name no counter. Access bits of 00
        // mean latch, not a mode, so state.control keeps its value. Words for counters 1 and 2 are
        // ignored.
        if (port == ports.control) {
            if ((value & select_mask) == select_read_back)
                read_back(value);
            else if ((value & select_mask) == 0 && (value & access_mask) == 0)
                latch_count(now());
            else if ((value & select_mask) == 0) {
                state.control = value;
                // A new control word starts the byte pairs afresh: 36h means low then high, so the
                // next write is the low byte.
                high_next = (value & access_mask) == access_high;
                read_high_next = false;
                count_latched = status_latched = false;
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
            // Nothing is loaded until both bytes are there: 34h, then 12h, loads 1234h, and the
            // old divisor runs on in between.
            high_next = false;
            load(std::uint16_t(latch | value << 8));
        }
    }

    void load(std::uint16_t count)
    {
        state.programmed = true;
        state.divisor = count == 0 ? 65536u : count;
        // Multiplied in 64 bits, as the product far exceeds 32. At 1193182 Hz a divisor of 65536
        // gives a period of about 54.9 ms.
        state.period_ns = std::uint64_t(state.divisor) * 1000000000u / input_hz;
        // The start time and the pulse count are reset together, because now() measures one
        // against the other.
        loaded_ns = machine().clock->now_ns();
        pulses = 0;
        if (host_ticks)
            host_timer_run(host_timer, state.period_ns);
    }

    struct Reading {
        std::uint16_t count;  // as the counter holds it: 65536 reads as 0
        bool output;
    };

    Reading now() const
    {
        if (!state.programmed)
            return {0, true};
        const std::uint64_t n = state.divisor;
        const std::uint64_t ns = machine().clock->now_ns() - loaded_ns;
        // Whole seconds and the rest are converted separately: ns * input_hz in one step would
        // overflow 64 bits after about four hours at 1193182 Hz.
        const std::uint64_t clocks = ns / 1000000000u * input_hz + ns % 1000000000u * input_hz / 1000000000u;
        // Clocks covered by delivered pulses. With n = 100 and one pulse, 250 clocks leave 150,
        // held at 99 until the next pulse; 90 clocks, a pulse that came early, give 0 and not a
        // negative number.
        const std::uint64_t due = pulses.load(std::memory_order_relaxed) * n;
        // Clocks into the current period, held before its end while its pulse is owed.
        const std::uint64_t into = clocks <= due ? 0 : clocks - due >= n ? n - 1 : clocks - due;
        // An odd divisor gives its extra clock to the high half. For n = 5 the count runs 5, 3, 1
        // with the output high, then 5, 3 with it low.
        const std::uint64_t high_half = (n + 1) / 2;
        if (into < high_half)
            return {std::uint16_t(n - 2 * into), true};
        return {std::uint16_t(n - 2 * (into - high_half)), false};
    }

    void latch_count(const Reading& r)
    {
        if (count_latched)
            return;  // the first latch holds until it is read
        latched_count = r.count;
        count_latched = true;
        // A newly latched count is read from its low byte, even if an unlatched read had stopped
        // halfway.
        read_high_next = false;
    }

    void read_back(std::uint8_t command)
    {
        if ((command & read_back_counter0) == 0)
            return;
        // One reading serves both latches, so status and count describe the same moment.
        const Reading r = now();
        if ((command & read_back_no_status) == 0 && !status_latched) {
            // Output level in bit 7, the control word's low six bits below: 36h with the output
            // high reads as B6h.
            latched_status = std::uint8_t((r.output ? status_output : 0) | (state.control & 0x3F));
            status_latched = true;
        }
        if ((command & read_back_no_count) == 0)
            latch_count(r);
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
    p.read_high_next = false;
    p.count_latched = p.status_latched = false;
    p.host_ticks = host_ticks;
    // Later fittings reuse the timer, even after one without host ticks.
    if (host_ticks && p.host_timer < 0)
        p.host_timer = host_timer_open(pit_tick);
    // Attaches the whole span, whichever port is lower: 40h and 43h take four ports. Those in
    // between read FFh and ignore writes.
    const std::uint16_t first = ports.counter0 < ports.control ? ports.counter0 : ports.control;
    const std::uint16_t last = ports.counter0 < ports.control ? ports.control : ports.counter0;
    attach_ports(first, std::uint16_t(last - first + 1), &p);
}

void pit_tick()
{
    // Counted before the request, so a handler that reads the count already sees its own pulse. A
    // pulse whose request is masked or lost still counts, or the count would stay held.
    pit().pulses.fetch_add(1, std::memory_order_relaxed);
    pic_request(0);
}

PitState pit_state()
{
    return pit().state;
}

}  // namespace pc
