// Random bytes as a channel table file, read from memory. The reader must
// never crash and shows at most one message; a failed load leaves the blank
// table with the previous name and options, and a load that succeeds leaves
// only canonical rows.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>

#include "app/settings.h"
#include "channel/channel.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/dos/file.h"
#include "platform/pc/machine.h"
#include "tests/support/fuzz_checks.h"
#include "tui/assert.h"
#include "tui/init.h"
#include "tui/window.h"

using fuzz::is_canonical;
using fuzz::require;

namespace {

// A PC that answers every key wait with Esc at once and counts the waits:
// the scripted one keeps a screen per wait, which costs more than a load.
struct EscConsole : pc::Console {
    int waits = 0;
    void present() override {}
    void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) override
    {
        if (wait) {
            ++waits;
            queue.push_back(0x011B);
        }
    }
    void bell() override {}
    void release(bool) override {}
    void write_text(std::string_view) override {}
};

struct NoClock : pc::Clock {
    void sleep_ms(unsigned) override {}
    std::uint64_t now_ns() override { return 0; }
};

// One machine for the whole run: booting one per input would cost more than
// the load.
EscConsole& machine()
{
    static EscConsole* console = [] {
        auto c = std::make_unique<EscConsole>();
        EscConsole* kept = c.get();
        pc::boot(std::move(c), std::make_unique<NoClock>(), pc::Adapter::colour);
        init_tcua(2, 0);
        exploding_boxes = 0;
        beep_errors = 0;
        return kept;
    }();
    return *console;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EscConsole& console = machine();
    console.waits = 0;
    // A load starts on a blank table; a failed one leaves it so.
    if (!channel_list[0] || !is_blank_channel_list())
        new_channel_list();
    std::snprintf(filename, sizeof filename, "PREVIOUS.TXT");
    lcd_display = 2;
    write_protect = 1;

    if (load_table_from(dos::fmemopen(data, size, "rt"), "FUZZ.TXT", "FUZZ.TXT", "*.*")) {
        require(std::strcmp(filename, "FUZZ.TXT") == 0, "the loaded file is not the current file");
        require(lcd_display >= 1 && lcd_display <= 2 && write_protect >= 1 && write_protect <= 2,
                "options out of range");
        for (int n = 0; n < channel_count; ++n)
            require(is_canonical(channel_list[n], n), "a stored row is not canonical");
    } else {
        require(console.waits == 1, "a failed load showed no message");
        // The blank rows' form is checked with every load that succeeds.
        require(is_blank_channel_list() == 1, "a failed load left channels");
        require(std::strcmp(filename, "PREVIOUS.TXT") == 0, "a failed load changed the file name");
        require(lcd_display == 2 && write_protect == 1, "a failed load changed the options");
    }
    require(console.waits <= 1, "a load showed more than one message");
    require(is_saved == 1, "a load left the table unsaved");
    return 0;
}
