// Checks the bus as the EEPROM sees it against the 24C16's standard-mode
// (100 kHz) limits and counts the violations. SCL's high and low phases count
// only between a START and its STOP: on an idle bus the EEPROM ignores SCL. Only meaningful on the real
// clock: on a virtual one every step takes no time.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace pc::sim {

enum class Limit {
    scl_high,     // SCL high at least 4.0 us
    scl_low,      // SCL low at least 4.7 us
    start_setup,  // SCL rise to the START's SDA fall, 4.7 us
    start_hold,   // START to the next SCL fall, 4.0 us
    stop_setup,   // SCL rise to the STOP's SDA rise, 4.7 us
    bus_free,     // STOP to the next START, 4.7 us
    data_setup,   // SDA change to SCL rise, 250 ns
    // An access (a device byte taken and a byte after it) within 10 ms (the
    // longest write cycle) of the STOP that began a write cycle, from a master
    // never seen polling: one that does not poll must wait that long. A poll
    // is a refused device byte, or a taken one that a STOP ends at once, so a
    // poll that the host holds up until the cycle is over is a poll all the
    // same.
    write_cycle,
};
constexpr std::size_t limit_count = 8;

std::uint64_t limit_ns(Limit limit);
const char* limit_name(Limit limit);

struct BusTiming {
    static constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();
    std::array<std::uint64_t, limit_count> violations{};
    // The shortest interval measured against each limit, never when none was.
    std::array<std::uint64_t, limit_count> shortest = filled(never);

    bool scl = true, sda = true;
    // When each event last happened since the EEPROM came onto the bus, never if not yet.
    std::uint64_t scl_rose = never, scl_fell = never, sda_changed = never;
    std::uint64_t high_from = never;  // SCL rose within a transfer, after its START
    bool transfer = false;            // between a START and its STOP
    std::uint64_t start = never, stop = never;
    std::uint64_t write_stop = never;  // kept across connections: the cycle runs on
    std::uint64_t access = never;      // the START of the transfer under way
    bool taken = false;                // its device byte was taken after a write cycle's STOP: a poll or an access
    bool polls = false;                // a poll was seen after a write cycle's STOP: the master polls

    static constexpr std::array<std::uint64_t, limit_count> filled(std::uint64_t v)
    {
        std::array<std::uint64_t, limit_count> a{};
        a.fill(v);
        return a;
    }
};

// The EEPROM comes onto the bus: what came before is not measured.
void timing_connect(BusTiming& t, bool scl, bool sda);
// A change of either level as the bus carries it.
void timing_lines(BusTiming& t, bool scl, bool sda, std::uint64_t now_ns);
// The STOP just seen began a write cycle.
void timing_write_cycle(BusTiming& t, std::uint64_t now_ns);
// The device byte after the last START: refused because the write cycle
// still runs (an acknowledge poll) or taken (what follows tells).
void timing_device_byte(BusTiming& t, bool refused_by_write_cycle);
// What follows a device byte: the STOP (stop true), or a byte or a START.
void timing_after_device_byte(BusTiming& t, bool stop);
std::uint64_t total_violations(const BusTiming& t);
// One line per limit: its name, the violations and the shortest interval seen.
std::string timing_report(const BusTiming& t);

}  // namespace pc::sim
