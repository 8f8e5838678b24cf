// One emulated PC for a whole fuzz run: booting one per input, with a
// screen kept at every key wait as the test PC does, would cost more than
// most inputs.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>

#include "platform/pc/machine.h"
#include "tests/support/fuzz_checks.h"

namespace fuzz {

// Gives keys[0], keys[1] ... at the key waits, then `then` at every further
// one; with `then` 0 a further wait is a failed check. Counts the waits.
struct KeyConsole : pc::Console {
    std::span<const std::uint16_t> keys;
    std::uint16_t then = 0;
    std::size_t waits = 0;

    void present() override {}
    void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) override
    {
        if (!wait)
            return;
        const std::size_t n = waits++;
        require(n < keys.size() || then != 0, "the program waits for more keys than it was given");
        queue.push_back(n < keys.size() ? keys[n] : then);
    }
    void bell() override {}
    void release(bool) override {}
    void write_text(std::string_view) override {}
};

// Time passes only as the program waits.
struct VirtualClock : pc::Clock {
    std::uint64_t now = 0;
    void sleep_ms(unsigned ms) override { now += std::uint64_t(ms) * 1000000u; }
    std::uint64_t now_ns() override { return now; }
};

// The run's PC, booted on first use with a colour adapter; a halt is a
// failed check.
inline KeyConsole& machine()
{
    static KeyConsole* console = [] {
        auto c = std::make_unique<KeyConsole>();
        KeyConsole* kept = c.get();
        pc::machine().halt = [](int) { require(false, "the program halted"); };
        pc::boot(std::move(c), std::make_unique<VirtualClock>(), pc::Adapter::colour);
        return kept;
    }();
    return *console;
}

// The keys for the next input, counted afresh; none typed ahead.
inline KeyConsole& machine(std::span<const std::uint16_t> keys, std::uint16_t then)
{
    KeyConsole& console = machine();
    pc::machine().key_queue.clear();
    console.keys = keys;
    console.then = then;
    console.waits = 0;
    return console;
}

}  // namespace fuzz
