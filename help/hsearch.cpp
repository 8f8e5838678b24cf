/*
 * Runs the search prompt as one dialog with a text field and three buttons, holding the focus as a
 * place number from 1 to 4. Each turn of the loop lets the place in focus read keys; the key it
 * returns either ends the dialog or picks the next place. The field edits a local copy, so the
 * caller's text changes only when the dialog closes with one of the Enter keys.
 */
#include <cstring>
#include <iterator>

#include "help/viewer.h"
#include "tui/button.h"
#include "tui/help_hook.h"
#include "tui/dialog.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/stdpanel/error.h"
#include "tui/stdpanel/focus.h"
#include "tui/string.h"

namespace {

constexpr unsigned search_keys[] = {key_enter, key_keypad_enter, key_esc, key_f1, key_tab, key_shift_tab, key_alt_s};
constexpr int search_size = 80;
constexpr int field_place = 1;
constexpr int place_count = 4;  // the field, OK, Cancel, Help

struct choice {
    const char* label;
    int column;
    unsigned press_key;  // what pressing the button stands for
};
constexpr choice choices[] = {
    {"OK|<ENTER>|", 11, key_enter}, {"Cancel|<ESC>|", 22, key_esc}, {"Help|<F1>|", 35, key_f1}};

// These mean links and codes to the viewer, never text to find.
bool has_special_characters(const char* text)
{
    return std::strpbrk(text, "%^!@") != nullptr;
}

// Esc and F1 pass whatever the text holds; any other key is returned only once the text has none
// of the barred characters. F1 leaves the focus on the field, so the buttons are reached only with
// an acceptable text.
unsigned run_field(String field)
{
    unsigned key = dialog_string(field);
    while (key != key_esc && key != key_f1 && has_special_characters(field->field)) {
        error_panel("Special characters %,^,! and @ are prohibited in search strings");
        key = dialog_string(field);
    }
    return key;
}

// The place after key; Tab and Shift-Tab go round all four, the arrows
// (which only the buttons return) round the buttons.
int next_place(int place, unsigned key)
{
    const int step = focus_step(key);
    if (key == key_tab || key == key_shift_tab)
        return 1 + wrap_focus(place - 1, step, place_count);
    // The buttons are places 2 to 4, so the wrap counts from 2: a step forward from Help, place 4,
    // gives 2 + 0, the OK button.
    return step ? 2 + wrap_focus(place - 2, step, place_count - 1) : place;
}

// The place a press is on gets the focus with it; elsewhere nothing.
int clicked_place(int place, String field, Button* buttons)
{
    const auto click_of = [&](int i) -> field_click& { return i == 0 ? field->click : buttons[i - 1]->click; };
    const auto hit = [&](int i, const pc::MouseEvent& e) {
        return i == 0 ? string_hit(field, e) : button_hit(buttons[i - 1], e);
    };
    // focus_clicked_place counts from 0 and places count from 1, hence the shift both ways; index
    // 0 is the field, and button i is buttons[i - 1].
    return field_place + focus_clicked_place(place - field_place, place_count, click_of, hit);
}

}  // namespace

unsigned hsearch_panel(char* text)
{
    Dialog d = create_dialog(8, 12, 7, 54, "SEARCH", search_keys, int(std::size(search_keys)));
    put_dialog(d, 1, 1, "|S|earch For:");
    char typed[search_size + 1];
    std::strncpy(typed, text, search_size);
    // strncpy writes no terminator when text fills all 80 characters.
    typed[search_size] = '\0';
    String field = create_string(d, 1, 13, 40, typed, search_size, nullptr, nullptr);
    Button buttons[std::size(choices)];
    for (std::size_t i = 0; i < std::size(choices); ++i)
        buttons[i] = create_button(d, 4, choices[i].column, choices[i].label);
    Button help_button = buttons[std::size(choices) - 1];

    int place = field_place;
    unsigned key;
    for (;;) {
        if (place == field_place) {
            key = run_field(field);
        } else {
            key = dialog_button(buttons[place - 2], choices[place - 2].press_key);
        }
        if (key == key_esc || key == key_enter || key == key_keypad_enter)
            break;
        if (key == key_mouse) {
            place = clicked_place(place, field, buttons);
        } else if (key == key_alt_s) {
            place = field_place;
        } else if (key == key_f1) {
            open_help_pushed(help_button, "", help_system);
        } else {
            place = next_place(place, key);
        }
    }

    for (Button b : buttons)
        remove_button(b);
    remove_string(field);
    remove_dialog(d);
    if (key != key_esc)
        std::strcpy(text, typed);
    return key;
}
