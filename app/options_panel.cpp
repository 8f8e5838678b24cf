/*
 * Runs one dialog from an option_panel description: builds it, loops over its four fields and
 * stores the choice only on OK. Each turn hands control to the field in dialog_item, and the key
 * it ends on decides the next field, the selection or the end. The radio set and the choice keys
 * both work on the local selected, so Cancel has nothing to undo.
 */
#include "app/options_panel.h"

#include "app/tcuamenu.h"
#include "help/viewer.h"
#include "tui/key_hints.h"
#include "tui/button.h"
#include "tui/help_hook.h"
#include "tui/dialog.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/radio.h"

namespace {

// Numbered from 1 in Tab order. The steps of dialog_item by one, and the use of help_field as the
// number of places in clicked_field, depend on that order.
enum field { radio_field = 1, ok_field, cancel_field, help_field };

bool is_back_arrow(unsigned key)
{
    return key == key_up || key == key_grey_up || key == key_left || key == key_grey_left;
}

bool is_forward_arrow(unsigned key)
{
    return key == key_right || key == key_grey_right || key == key_down || key == key_grey_down;
}

// The field a press is on gets the focus with it; elsewhere nothing.
int clicked_field(int item, Radioset rset, Button* buttons)
{
    const auto click_of = [&](int i) -> field_click& { return i == 0 ? rset->click : buttons[i - 1]->click; };
    const auto hit = [&](int i, const pc::MouseEvent& e) {
        return i == 0 ? radioset_hit(rset, e) : button_hit(buttons[i - 1], e);
    };
    // Places count from 0 and fields from 1: with OK active, field 2 goes in as place 1, which is
    // buttons[0], and the result is shifted back by 1.
    return radio_field + focus_clicked_place(item - radio_field, help_field, click_of, hit);
}

}  // namespace

int run_option_panel(const option_panel& p)
{
    int selected = *p.setting;
    Dialog panel = create_dialog(p.y, p.x, p.height, p.width, p.title, p.key_list, p.key_count);
    put_dialog(panel, 1, p.prompt_x, p.prompt);
    Radioset rset =
        create_radioset(panel, p.set_y, p.set_x, p.set_height, p.set_width, p.radio, p.radio_count, &selected);
    Button ok = create_button(panel, p.button_row, 1, "OK|<ENTER>|");
    Button cancel = create_button(panel, p.button_row, 12, "Cancel|<ESC>|");
    Button help = create_button(panel, p.button_row, 25, "Help|<F1>|");

    screen_element* hints = save_key_hints();
    put_marked_row(help_row, field_key_hints);

    // Skips the five common keys, which the loop handles by name; port_panel has 8 - 5 = 3 choice
    // keys left.
    const unsigned* choice_keys = p.key_list + option_common_keys;
    const int choice_count = p.key_count - option_common_keys;
    int dialog_item = radio_field;
    unsigned key_pressed = 0;
    bool is_done = false;
    while (!is_done) {
        switch (dialog_item) {
        case radio_field: key_pressed = dialog_radioset(rset); break;
        case ok_field: key_pressed = dialog_button(ok, key_enter); break;
        case cancel_field: key_pressed = dialog_button(cancel, key_esc); break;
        default: key_pressed = dialog_button(help, key_f1); break;
        }

        if (key_pressed == key_mouse) {
            Button buttons[] = {ok, cancel, help};
            dialog_item = clicked_field(dialog_item, rset, buttons);
        } else if (key_pressed == key_enter || key_pressed == key_esc)
            is_done = true;
        else if (key_pressed == key_tab)
            dialog_item = dialog_item == help_field ? radio_field : dialog_item + 1;
        else if (key_pressed == key_shift_tab)
            dialog_item = dialog_item == radio_field ? help_field : dialog_item - 1;
        // The arrows come back from the buttons only, and cycle among them.
        else if (is_back_arrow(key_pressed))
            dialog_item = dialog_item <= ok_field ? help_field : dialog_item - 1;
        else if (is_forward_arrow(key_pressed))
            dialog_item = dialog_item == help_field ? ok_field : dialog_item + 1;
        else if (const int choice = is_member(key_pressed, choice_keys, choice_count)) {
            // The position found is used as the button number, with 0 for no match, so the keys
            // must stand in button order: the second choice key selects button 2. The focus then
            // moves to the radio set.
            selected = choice;
            dialog_item = radio_field;
        } else if (key_pressed == key_f1) {
            open_help_pushed(help, p.help_chapter, help_system);
        }
    }

    // Taken down in the reverse of the order of creation, the dialog last because the fields were
    // created in it.
    restore_key_hints(hints);
    remove_button(help);
    remove_button(cancel);
    remove_button(ok);
    remove_radioset(rset);
    remove_dialog(panel);

    // The loop ends on Enter or Esc only, so this test tells OK from Cancel.
    if (key_pressed != key_enter)
        return 0;
    *p.setting = selected;
    return 1;
}
