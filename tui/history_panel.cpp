/*
 * Offers earlier entries in a box with a list and three buttons, and copies the chosen one into
 * the caller's buffer. One loop gives the focus to one field at a time and acts on the key it
 * returns. The list writes its choice back to the local selected, so that is current whichever
 * field ends the loop.
 */
#include <algorithm>
#include <cstring>
#include <iterator>

#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/help_hook.h"
#include "tui/history.h"
#include "tui/keys.h"
#include "tui/list.h"
#include "tui/mouse.h"
#include "tui/stdpanel/focus.h"

namespace {

constexpr unsigned history_keys[] = {key_enter, key_keypad_enter, key_esc, key_f1, key_tab, key_shift_tab};
constexpr int list_place = 0;
constexpr int place_count = 4;  // the list, OK, Cancel, Help

struct choice {
    const char* label;
    int column;          // from the left end of the button row
    unsigned press_key;  // what pressing the button stands for
};
constexpr choice choices[] = {
    {"OK|<ENTER>|", 1, key_enter}, {"Cancel|<ESC>|", 12, key_esc}, {"Help|<F1>|", 25, key_f1}};

// The focus after key from place; the arrows cycle through the buttons only.
int next_place(int place, unsigned key)
{
    const int step = focus_step(key);
    if (key == key_tab || key == key_shift_tab)
        return wrap_focus(place, step, place_count);
    // Places 1 to 3 become 0 to 2 for the wrap, which leaves the list out: a step of +1 from Help,
    // place 3, leads to OK, place 1.
    return step ? 1 + wrap_focus(place - 1, step, int(std::size(choices))) : place;
}

// The place a press is on gets the focus with it; elsewhere nothing.
int clicked_place(int place, List list, Button* buttons)
{
    return focus_clicked_place(
        place, place_count,
        [&](int i) -> field_click& { return i == list_place ? list->click : buttons[i - 1]->click; },
        [&](int i, const pc::MouseEvent& e) {
            return i == list_place ? list_hit(list, e) : button_hit(buttons[i - 1], e);
        });
}

}  // namespace

int history_panel(char* field, int field_size, History* history)
{
    // For a longest entry of 40, w is 41 and the list gets 42 columns, which leaves 40 for text
    // between its side lines.
    const int w = std::clamp(history->max_strlen + 1, 32, 66);
    const int h = std::clamp(history->count, 1, 14);
    Dialog d = create_dialog((23 - (h + 5)) / 2, (78 - (w + 3)) / 2, h + 5, w + 3, "HISTORY", history_keys,
                             int(std::size(history_keys)));
    int start = 1;
    int selected = 1;
    List list = create_list(d, 1, 1, h, w + 1, history->list, history->count, &start, &selected, "");
    Button buttons[std::size(choices)];
    for (std::size_t i = 0; i < std::size(choices); ++i)
        buttons[i] = create_button(d, h + 2, (w - 32) / 2 + choices[i].column, choices[i].label);

    int place = list_place;
    unsigned key;
    for (;;) {
        if (place == list_place) {
            key = dialog_list(list);
        } else {
            key = dialog_button(buttons[place - 1], choices[place - 1].press_key);
        }
        if (key == key_mouse) {
            place = clicked_place(place, list, buttons);
            continue;
        }
        if (key == key_enter || key == key_keypad_enter || key == key_esc)
            break;
        if (key == key_f1)
            open_help_pushed(buttons[std::size(choices) - 1], "");
        place = next_place(place, key);
    }

    // An empty history has no entry to copy, so Enter then returns 0 like Esc.
    const bool copied = history->count > 0 && (key == key_enter || key == key_keypad_enter);
    if (copied) {
        // field needs field_size + 1 bytes: strncpy writes no terminator when the entry fills
        // field_size, so the next line sets one.
        std::strncpy(field, history->list[selected - 1], std::size_t(field_size));
        field[field_size] = '\0';
    }
    for (Button b : buttons)
        remove_button(b);
    remove_list(list);
    remove_dialog(d);
    return copied ? 1 : 0;
}
