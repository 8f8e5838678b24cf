/*
 * Draws one-line push buttons and handles input while one has the focus. create_button turns
 * dialog positions into screen positions once, and later drawing and hit tests use those.
 * dialog_button lights the label, waits for a key or press that ends the field, restores the
 * raised colours and tells the caller what ended it.
 */
#include "tui/button.h"

#include <cstdlib>
#include <iterator>

#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/field_help.h"
#include "tui/keys.h"

namespace {

// A button ends on these whatever the dialog's critical keys are.
constexpr unsigned own_keys[] = {key_left, key_grey_left, key_right, key_grey_right, key_down,        key_grey_down,
                                 key_up,   key_grey_up,   key_space, key_enter,      key_keypad_enter};

bool pressed(unsigned key)
{
    return key == key_space || key == key_enter || key == key_keypad_enter;
}

void put_label(const button_handle& b, unsigned char attr, unsigned char marked_attr)
{
    put_text(b.y, b.x, b.text, attr, marked_attr);
}

}  // namespace

// The label "OK" at column 10 fills 10 and 11; the right shadow is at 12 and the lower one on the
// next row at 11 and 12.
void put_button(int y, int x, const char* text)
{
    const int length = text_length(text);
    put_text(y, x, text, color_data.button_color, color_data.button_key_color);
    put_char(y, x + length, 0xDC, color_data.button_shadow_color);
    put_area(y + 1, x + 1, 1, length, 3, 0xDF, color_data.button_shadow_color);
}

Button create_button(Dialog dialog, int y, int x, const char* text)
{
    auto* b = static_cast<Button>(tcua_alloc(sizeof(button_handle), tcua_banner, "BUTTON", __LINE__));
    b->y = dialog->win->y + y;
    b->x = dialog->win->x + x;
    b->text = text;
    // The block comes from malloc, so click has to be cleared before its first use.
    b->click = {};
    put_button(b->y, b->x, b->text);
    return b;
}

unsigned dialog_button(Button button)
{
    put_field_help("|BUTTON:| Next field<TAB>, Previous<ShftTAB>, Select<Spacebar>");
    put_label(*button, color_data.menu_highlight_color, color_data.menu_highlight_color);
    unsigned key;
    for (;;) {
        key = my_getch_or_click_at(button->y, button->x, button->click);
        if (key == key_mouse) {
            if (!is_press(button->click.event))
                continue;
            // A press off the face leaves as key_mouse, so the caller can move the focus.
            if (button_hit(button, button->click.event))
                key = key_space;
            break;
        }
        // Done before the key tests, so a plain letter matches a critical key held in its Alt
        // form.
        if (my_isalpha(key))
            key = toalt(key);
        if (is_member(key, own_keys, int(std::size(own_keys))) || is_member(key, critical_key_list, critical_key_count))
            break;
    }
    put_label(*button, color_data.button_color, color_data.button_key_color);
    return pressed(key) ? key_space : key;
}

unsigned dialog_button(Button button, unsigned press_key)
{
    const unsigned key = dialog_button(button);
    return key == key_space ? press_key : key;
}

void remove_button(Button button)
{
    std::free(button);
}

bool button_hit(Button button, const pc::MouseEvent& event)
{
    return clicked_in(event, button->y, button->x, 1, text_length(button->text));
}

int focus_clicked_button(const Button* buttons, int count, int focus)
{
    return focus_clicked_place(
        focus, count, [&](int i) -> field_click& { return buttons[i]->click; },
        [&](int i, const pc::MouseEvent& e) { return button_hit(buttons[i], e); });
}

// Pressed look: with "OK" at column 10, that column goes blank, the label moves to 11 and 12 over
// the right shadow, and the lower shadow is wiped.
void push_button(Button button)
{
    const int length = text_length(button->text);
    put_char(button->y, button->x, ' ', color_data.menu_text_color);
    put_area(button->y + 1, button->x + 1, 1, length, 3, ' ', color_data.menu_text_color);
    put_text(button->y, button->x + 1, button->text, color_data.menu_highlight_color, color_data.menu_highlight_color);
}

void pull_button(Button button)
{
    put_button(button->y, button->x, button->text);
}

// Both attributes are equal, so the key between the bars loses its mark.
void skip_button(Button button)
{
    put_label(*button, color_data.menu_skip_color, color_data.menu_skip_color);
}
