// Random bytes as a channel table file, read from memory. The reader must
// never crash and shows at most one message; a failed load leaves the blank
// table with the previous name and options, and a load that succeeds leaves
// only canonical rows.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/settings.h"
#include "channel/channel.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/dos/file.h"
#include "screens/diagnostic.h"
#include "tests/support/fuzz_checks.h"
#include "tests/support/fuzz_machine.h"
#include "tui/assert.h"
#include "tui/init.h"
#include "tui/window.h"

using fuzz::is_canonical;
using fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::machine();
    init_tcua(2, 0);
    exploding_boxes = 0;
    beep_errors = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every key wait is answered with Esc at once: the waits are the messages.
    const fuzz::KeyConsole& console = fuzz::machine({}, 0x011B);
    // A load starts on a blank table; a failed one leaves it so, as checked.
    static bool blank = false;
    if (!blank)
        new_channel_list();
    std::snprintf(filename, sizeof filename, "PREVIOUS.TXT");
    lcd_display = 2;
    write_protect = 1;

    blank = !shown_outcome(read_table_stream(dos::fmemopen(data, size, "rt"), "FUZZ.TXT", "FUZZ.TXT", "*.*"));
    if (!blank) {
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
