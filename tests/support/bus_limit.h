// The physical limit of a radio job: the same transfers at the 24C16's full
// standard-mode pace (100 kHz), the longest write cycle the data sheets give
// for each page, the fixed 10 ms after each byte where a job waits that
// instead, and the job's power waits. The benchmarks divide what they
// measure by it.
#pragma once
#include <cstdint>

namespace bus_limit {

// What a job puts on the bus. Refused acknowledge polls are left out: they
// fall inside the write cycle they wait for.
struct BusWork {
    std::uint64_t starts = 0;  // START or repeated START
    std::uint64_t stops = 0;
    std::uint64_t bytes = 0;        // each with its acknowledge clock
    std::uint64_t page_cycles = 0;  // ended by acknowledge polling
    std::uint64_t byte_waits = 0;   // the fixed wait after a byte written
};

constexpr BusWork operator+(const BusWork& a, const BusWork& b)
{
    return {a.starts + b.starts, a.stops + b.stops, a.bytes + b.bytes, a.page_cycles + b.page_cycles,
            a.byte_waits + b.byte_waits};
}

constexpr BusWork operator*(std::uint64_t n, const BusWork& w)
{
    return {n * w.starts, n * w.stops, n * w.bytes, n * w.page_cycles, n * w.byte_waits};
}

// A bit takes 10 us at 100 kHz; a START (set-up 4.7 us, hold 4.0 us) and a
// STOP (set-up 4.7 us, bus free 4.7 us) about one bit each, as the
// simulated writer checks them.
constexpr double bit_s = 10e-6;
constexpr double page_cycle_s = 5e-3;
constexpr double byte_wait_s = 10e-3;

constexpr double limit_s(const BusWork& w, double power_waits_s)
{
    return power_waits_s + double(w.starts + w.stops + 9 * w.bytes) * bit_s + double(w.page_cycles) * page_cycle_s +
           double(w.byte_waits) * byte_wait_s;
}

// The transfers of radio/block.cpp and radio/bus.cpp.
constexpr BusWork bus_init{0, 1, 0, 0, 0};
constexpr BusWork device_answers{1, 1, 1, 0, 0};
constexpr BusWork set_address{1, 0, 2, 0, 0};
constexpr BusWork random_read = set_address + BusWork{1, 1, 2, 0, 0};
constexpr BusWork sequential_read(std::uint64_t n)
{
    return set_address + BusWork{1, 1, 1 + n, 0, 0};
}
constexpr BusWork block_read(std::uint64_t n)
{
    return device_answers + n * random_read;
}
// A byte written, its 10 ms, and its random read back.
constexpr BusWork byte_write = set_address + BusWork{0, 1, 1, 0, 1} + random_read;
// A page written, the cycle, the poll the EEPROM takes, the sequential read back.
constexpr BusWork page_write(std::uint64_t n)
{
    return set_address + BusWork{0, 1, n, 1, 0} + device_answers + sequential_read(n);
}
// The backup: 2048 bytes, a page at a time.
constexpr BusWork read_eeprom = 128 * sequential_read(16);

// Power on with XWR (3.3 s with XWR off at the end), and the restart after
// a completed write (4 s).
constexpr double power_s = 3.3;
constexpr double restart_s = 4.0;

}  // namespace bus_limit
