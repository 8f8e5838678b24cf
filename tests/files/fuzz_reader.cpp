// Random bytes as a channel table file. The reader must never crash; a
// failed load leaves the blank table with the previous name and options,
// and a load that succeeds leaves only canonical rows.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/settings.h"
#include "channel/channel.h"
#include "files/file.h"
#include "files/table_file.h"
#include "tests/support/fake_pc.h"
#include "tests/support/fuzz_checks.h"
#include "tests/support/temp_dir.h"
#include "tui/init.h"
#include "tui/window.h"

using fuzz::is_canonical;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fake::TempDir dir;
    static const std::string name = dir.dos("FUZZ.TXT");
    dir.write("FUZZ.TXT", std::string(reinterpret_cast<const char*>(data), size));

    fake::boot({0x011B});  // one key for the one message a failed load shows
    init_tcua(2, 0);
    exploding_boxes = 0;
    new_channel_list();
    std::snprintf(filename, sizeof filename, "PREVIOUS.TXT");
    lcd_display = 2;
    write_protect = 1;

    if (load_table(name.c_str(), "*.*")) {
        require(filename == fake::upper(name), "the loaded file is not the current file");
        require(lcd_display >= 1 && lcd_display <= 2 && write_protect >= 1 && write_protect <= 2,
                "options out of range");
        for (int n = 0; n < channel_count; ++n)
            require(is_canonical(channel_list[n], n), "a stored row is not canonical");
    } else {
        require(is_blank_channel_list() == 1, "a failed load left channels");
        for (int n = 0; n < channel_count; ++n)
            require(is_canonical(channel_list[n], n), "a blank row is malformed");
        require(std::strcmp(filename, "PREVIOUS.TXT") == 0, "a failed load changed the file name");
        require(lcd_display == 2 && write_protect == 1, "a failed load changed the options");
    }
    require(is_saved == 1, "a load left the table unsaved");
    return 0;
}
