// A fresh emulated PC for one test: scripted keys, a virtual clock, and a
// snapshot of the screen at every key wait.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc/machine.h"

namespace fake {

// Thrown when the program waits for a key and the script has none left.
struct OutOfKeys : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by pc::halt in tests, so the test sees the exit status.
struct Halted {
    int status;
};

struct Snapshot {
    std::vector<std::uint8_t> cells;  // 4000 bytes: character, attribute
    int cursor_row;
    int cursor_column;
    std::uint16_t cursor_shape;

    std::string row(int y) const;  // 80 code page 437 characters
    std::uint8_t ch(int y, int x) const;
    std::uint8_t attr(int y, int x) const;
};

// A mouse event the wait about to give key number before_key delivers first,
// on its own (0: before the first key). Its time_ms is kept where set, else
// the virtual time it arrives at.
struct Click {
    std::size_t before_key;
    pc::MouseEvent event;
};

struct Script {
    std::vector<std::uint16_t> keys;  // enhanced BIOS codes, in order
    // The BIOS shift flags keys[n] is typed with (none where not given).
    std::vector<std::uint8_t> shift_flags;
    std::size_t next = 0;
    // Keys typed ahead: how many of them the n-th wait finds at once (one
    // where not given).
    std::vector<std::size_t> typed_together;
    // Text pasted at once, found by the first wait after the keys it finds.
    std::vector<std::uint16_t> pasted;
    // In order; those left after the last key come at the next wait.
    std::vector<Click> mouse;
    std::vector<Snapshot> snapshots;  // one per blocking wait
    bool record_presents = false;     // also keep the screen each time it is shown
    std::vector<Snapshot> presents;   // (every pc::delay shows it)
    std::string console_text;         // plain console output
    int bells = 0;
    std::uint64_t now_ns = 0;       // virtual time
    std::uint64_t ns_per_read = 0;  // each reading of the clock moves it on so far: a busy host's loop
    long preemptions = 0;           // times the host took the processor away
    std::vector<unsigned> sleeps;   // every wait in milliseconds
    bool console_cleared = false;
    // Called at a blocking wait with the number of the key about to be given
    // (0 for the first), so that a test can change the world meanwhile.
    std::function<void(std::size_t)> before_key;
};

// Boots the machine with the test backends; the returned script lives until
// the next boot. Keys may be added to it later.
Script& boot(std::initializer_list<std::uint16_t> keys = {}, pc::Adapter adapter = pc::Adapter::colour);

Snapshot snapshot_now();

// Screen rows and cells of the live text buffer.
std::string row(int y);
std::string text(int y, int x, int length);
std::uint8_t ch(int y, int x);
std::uint8_t attr(int y, int x);

}  // namespace fake
