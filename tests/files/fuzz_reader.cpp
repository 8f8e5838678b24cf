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
#include "tui/assert.h"
#include "tui/init.h"
#include "tui/window.h"
#include "tests/support/fuzz_check.h"

namespace {

// The blank rows, made once.
const char* blank_row(int number)
{
    static char rows[channel_count][channel_row_length + 1];
    static const bool made = [] {
        for (int n = 0; n < channel_count; ++n)
            format_blank_channel(rows[n], n);
        return true;
    }();
    (void)made;
    return rows[number];
}

bool is_canonical(const char* row, int number)
{
    if (is_blank_channel(row))
        return std::strcmp(row, blank_row(number)) == 0;
    if (std::strlen(row) != std::size_t(channel_row_length))
        return false;
    char expected[channel_row_length + 1];
    char frequency[9] = "", offset[9] = "";
    std::int16_t fs = 0, os = 0, cs = 0, ts = 0;
    split_channel(row, frequency, &fs, offset, &os, &cs, &ts);
    merge_channel(expected, number, frequency, fs, offset, os, cs, ts);
    return std::strcmp(row, expected) == 0;
}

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

    if (load_table_from(dos::fmemopen(data, size, "rt"), "FUZZ.TXT", "*.*")) {
        fake::fuzz_check(std::strcmp(filename, "FUZZ.TXT") == 0, "the loaded file is not the current file");
        fake::fuzz_check(lcd_display >= 1 && lcd_display <= 2 && write_protect >= 1 && write_protect <= 2,
                "options out of range");
        for (int n = 0; n < channel_count; ++n)
            fake::fuzz_check(is_canonical(channel_list[n], n), "a stored row is not canonical");
    } else {
        fake::fuzz_check(console.waits == 1, "a failed load showed no message");
        fake::fuzz_check(is_blank_channel_list() == 1, "a failed load left channels");
        for (int n = 0; n < channel_count; ++n)
            fake::fuzz_check(is_canonical(channel_list[n], n), "a blank row is malformed");
        fake::fuzz_check(std::strcmp(filename, "PREVIOUS.TXT") == 0, "a failed load changed the file name");
        fake::fuzz_check(lcd_display == 2 && write_protect == 1, "a failed load changed the options");
    }
    fake::fuzz_check(console.waits <= 1, "a load showed more than one message");
    fake::fuzz_check(is_saved == 1, "a load left the table unsaved");
    return 0;
}
