#include "tui/assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bios/video.h"
#include "platform/pc/machine.h"
#include "platform/dos/runtime.h"
#include "tui/dialog.h"
#include "tui/keys.h"
#include "tui/tones.h"

int beep_errors = 1;

namespace {

constexpr int text_size = 256;
constexpr tone four_beeps[] = {{1000, 100}, {0, 100}, {1000, 100}, {0, 100},
                               {1000, 100}, {0, 100}, {1000, 100}, {0, 100}};

// Set while the assertion runs, so a failure inside it falls back to plain text.
bool asserting = false;

void show_panel(const char* banner, const std::string& name, int line)
{
    std::free(tcua_assertfail_heapspace);
    tcua_assertfail_heapspace = nullptr;
    auto* d = static_cast<Dialog>(tcua_alloc(sizeof(dialog_handle), banner, name.c_str(), line));
    *d = {};
    d->win = create_window(8, 19, 7, 40, color_data.menu_border_color, color_data.menu_highlight_color,
                           color_data.menu_text_color, "SYSTEM MESSAGE", 1, 3, exploding_boxes ? 2 : 1, 1, 1);
    char text[text_size];
    center_dialog(d, 1, 1, 39, "Unrecoverable Error");
    std::snprintf(text, sizeof text, "\"%s Assertion Failed\"", banner);
    center_dialog(d, 2, 1, 39, text);
    std::snprintf(text, sizeof text, "Module: %s, Line: %d", name.c_str(), line);
    center_dialog(d, 4, 1, 39, text);
    my_setcursor(pc::cursor_hidden);
    if (beep_errors)
        play_tones(four_beeps);
    my_getch();
    // The window saved nothing, so removing it leaves the message drawn.
    remove_window(d->win);
    std::free(d);
}

}  // namespace

void tcua_assertfail(const char* banner, const char* module, int line)
{
    const std::string name = tcua_module_name(module);
    if (screen && !asserting) {
        // Cleared however the panel is left, a test double's exception included.
        struct Asserting {
            Asserting() { asserting = true; }
            ~Asserting() { asserting = false; }
        } guard;
        show_panel(banner, name, line);
    } else {
        pc::clrscr();
        my_gotoyx(0, 0);
    }
    // Also as plain text, so the message outlives the full screen.
    pc::console_write(tcua_assert_text(banner, name, line));
    pc::halt(tcua_assert_status);
}
