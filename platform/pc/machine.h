// The emulated PC: memory, the BIOS data area and the host backends.
// One machine per process; tests boot a fresh one per test.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/bios/mouse.h"
#include "platform/pc/console.h"
#include "platform/pc/memory.h"

namespace pc {

enum class Adapter { colour, mono };

// A key in the BIOS buffer, with the shift flags it was typed with (as the
// data area's byte at 0040:0017 holds them).
struct BufferedKey {
    BufferedKey(std::uint16_t key_code, std::uint8_t flags = 0) : code(key_code), shift_flags(flags) {}
    std::uint16_t code;  // enhanced BIOS code
    std::uint8_t shift_flags;
};

struct Machine {
    // Page-aligned, so that a paragraph, a cache line or a 64 KiB boundary
    // of the PC is one of the host as well.
    alignas(4096) std::array<std::uint8_t, memory_size> memory;
    std::deque<BufferedKey> key_queue;
    // Pasted characters not yet in key_queue: they go in as it has room.
    std::deque<std::uint16_t> paste_queue;
    std::deque<MouseEvent> mouse_queue;
    bool mouse_present = false;  // the console asks the terminal for mouse reports
    std::unique_ptr<Console> console;
    std::unique_ptr<Clock> clock;
    // One pass of the program's delay loop, in picoseconds: as long as on a
    // PC of the speed the calibration measured. 0 until then: a bare count.
    std::uint64_t delay_pass_ps = 0;
    // How the process ends when the system stops for good; tests replace it.
    std::function<void(int status)> halt;
    // Asked to end by a hang-up or SIGTERM: keeps what would be lost. Runs
    // with the terminal given back, before the process ends.
    std::function<void()> on_hangup;
};

Machine& machine();

// Resets memory and the BIOS data area and installs the backends.
void boot(std::unique_ptr<Console> console, std::unique_ptr<Clock> clock, Adapter adapter);

// Busy-waits passes passes of the delay loop at its pace: until the clock
// says they are over, so that a host that runs faster later cannot cut them
// short.
void delay_passes(std::uint32_t passes);

// The system ends here: the terminal is given back and the process exits.
[[noreturn]] void halt(int status);

}  // namespace pc
