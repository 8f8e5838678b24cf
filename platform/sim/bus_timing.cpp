#include "platform/sim/bus_timing.h"

#include <cstdio>

namespace pc::sim {

namespace {

constexpr std::uint64_t limits[limit_count] = {4000, 4700, 4700, 4000, 4700, 4700, 250, 10'000'000};
constexpr const char* names[limit_count] = {
    "SCL high",    "SCL low",  "START set-up", "START hold",
    "STOP set-up", "bus free", "data set-up",  "access in write cycle",
};

// One interval from `since` to now measured against a limit; `since` is used up.
void measure(BusTiming& t, Limit limit, std::uint64_t& since, std::uint64_t now_ns)
{
    if (since == BusTiming::never)
        return;
    std::size_t i = std::size_t(limit);
    std::uint64_t length = now_ns - since;
    if (length < t.shortest[i])
        t.shortest[i] = length;
    if (length < limits[i])
        ++t.violations[i];
    since = BusTiming::never;
}

}  // namespace

std::uint64_t limit_ns(Limit limit)
{
    return limits[std::size_t(limit)];
}
const char* limit_name(Limit limit)
{
    return names[std::size_t(limit)];
}

void timing_connect(BusTiming& t, bool scl, bool sda)
{
    t.scl = scl;
    t.sda = sda;
    t.scl_rose = t.scl_fell = t.sda_changed = t.start = t.stop = t.access = t.high_from = BusTiming::never;
    t.taken = t.transfer = false;
}

void timing_lines(BusTiming& t, bool scl, bool sda, std::uint64_t now_ns)
{
    if (scl != t.scl) {
        if (scl) {
            measure(t, Limit::scl_low, t.scl_fell, now_ns);
            measure(t, Limit::data_setup, t.sda_changed, now_ns);
            t.scl_rose = now_ns;
            t.high_from = t.transfer ? now_ns : BusTiming::never;
        } else {
            measure(t, Limit::scl_high, t.high_from, now_ns);
            measure(t, Limit::start_hold, t.start, now_ns);
            t.scl_fell = t.transfer ? now_ns : BusTiming::never;
        }
        t.scl = scl;
    }
    if (sda != t.sda) {
        std::uint64_t rose = t.scl_rose;  // one rise may set up both a START and a STOP
        if (t.scl && !sda) {
            measure(t, Limit::start_setup, rose, now_ns);
            measure(t, Limit::bus_free, t.stop, now_ns);
            t.start = t.access = now_ns;
            t.transfer = true;
            t.high_from = BusTiming::never;  // START set-up and hold time this phase
        } else if (t.scl && sda) {
            measure(t, Limit::stop_setup, rose, now_ns);
            t.stop = now_ns;
            t.transfer = false;
            t.high_from = BusTiming::never;  // STOP set-up times this phase
        } else {
            t.sda_changed = now_ns;
        }
        t.sda = sda;
    }
}

void timing_write_cycle(BusTiming& t, std::uint64_t now_ns)
{
    t.write_stop = now_ns;
}

void timing_device_byte(BusTiming& t, bool refused_by_write_cycle)
{
    if (t.write_stop == BusTiming::never)
        return;
    if (refused_by_write_cycle)
        t.polls = true;
    else
        t.taken = true;
}

void timing_after_device_byte(BusTiming& t, bool stop)
{
    if (!t.taken)
        return;
    t.taken = false;
    // Whether the EEPROM took the poll depends on how long the host let it
    // wait; its shape does not.
    if (stop)
        t.polls = true;
    else if (!t.polls && t.access != BusTiming::never)
        measure(t, Limit::write_cycle, t.write_stop, t.access);
    t.write_stop = BusTiming::never;
}

std::uint64_t total_violations(const BusTiming& t)
{
    std::uint64_t n = 0;
    for (std::uint64_t v : t.violations)
        n += v;
    return n;
}

std::string timing_report(const BusTiming& t)
{
    std::string report;
    for (std::size_t i = 0; i < limit_count; ++i) {
        char shortest[40] = "not measured";
        if (t.shortest[i] != BusTiming::never)
            std::snprintf(shortest, sizeof shortest, "shortest %.3f us", t.shortest[i] / 1000.0);
        char line[120];
        std::snprintf(line, sizeof line, "%-22s limit %9.3f us  violations %llu  %s\n", names[i], limits[i] / 1000.0,
                      static_cast<unsigned long long>(t.violations[i]), shortest);
        report += line;
    }
    return report;
}

}  // namespace pc::sim
