/*
 * Asks a yes/no question in a dialog sized to its text, and gives 1 for Alt-Y and 0 for Alt-N or
 * Esc. Each button is run with the key it stands for, so pressing a button and typing its key go
 * through the same tests in the loop. Help, clicks and focus moves leave the panel open.
 */
#include "tui/stdpanel/confirm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "tui/assert.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/help_hook.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/stdpanel/focus.h"
#include "tui/stdpanel/panel_text.h"

namespace {

constexpr unsigned confirm_keys[] = {key_esc, key_f1, key_tab, key_shift_tab, key_alt_y, key_alt_n};
constexpr int min_width = 25;
constexpr int max_width = 68;
constexpr int button_row_width = 21;  // the three buttons with their gaps

struct choice {
    const char* label;
    int column;          // from the left end of the button row
    unsigned press_key;  // what pressing the button stands for
};
constexpr choice choices[] = {{" |Y|es ", 1, key_alt_y}, {" |N|o ", 8, key_alt_n}, {"Help|<F1>|", 14, key_f1}};
constexpr int choice_count = int(std::size(choices));

// The question is searched for in the chapter that explains it, up to a
// number in it, which changes from one question to the next.
void show_help(Button help_button, const char* question)
{
    const int searched = int(std::strcspn(question, "0123456789"));
    // "Delete 3 files?" is searched as "CONFIRM%Delete ": 9 bytes for the prefix with its
    // terminator, and 7 for the text before the digit.
    const std::size_t size = sizeof "CONFIRM%" + std::size_t(searched);
    auto* topic = static_cast<char*>(tcua_alloc(size, stdpanel_banner, "CONFIRM", __LINE__));
    std::snprintf(topic, size, "CONFIRM%%%.*s", searched, question);
    open_help_pushed(help_button, topic);
    std::free(topic);
}

}  // namespace

int confirmation_panel(int row, const char* question)
{
    char* text = panel_copy(question, max_width, "CONFIRM", __LINE__);
    // A 10-character question gets the minimum w of 25, so the dialog is 27 wide and starts at
    // column (80 - 27) / 2 = 26.
    const int w = std::clamp(int(std::strlen(text)) + 2, min_width, max_width);
    Dialog d =
        create_dialog(row, (80 - (w + 2)) / 2, 6, w + 2, "CONFIRMATION", confirm_keys, int(std::size(confirm_keys)));
    center_dialog(d, 1, 1, w + 1, text);
    std::free(text);

    // Centres the button row: w 25 gives left 2 and buttons at columns 3, 10 and 16.
    const int left = (w - button_row_width) / 2;
    Button buttons[choice_count];
    for (int i = 0; i < choice_count; ++i)
        buttons[i] = create_button(d, 3, left + choices[i].column, choices[i].label);

    int focus = 0;
    unsigned key;
    for (;;) {
        key = dialog_button(buttons[focus], choices[focus].press_key);
        if (key == key_mouse) {
            focus = focus_clicked_button(buttons, choice_count, focus);
            continue;
        }
        if (key == key_esc || key == key_alt_y || key == key_alt_n)
            break;
        // Help takes the caller's question, since text is freed by now.
        if (key == key_f1)
            show_help(buttons[choice_count - 1], question);
        focus = wrap_focus(focus, focus_step(key), choice_count);
    }

    for (Button b : buttons)
        remove_button(b);
    remove_dialog(d);
    return key == key_alt_y ? 1 : 0;
}
