/*
 * Draws sets of radio buttons and runs their key loop, in which moving the focus also moves the
 * selection. run_radioset serves both entry points: dialog_radioset passes what the handle holds,
 * dialog_radioset_help its own arguments and a fresh click. The caller's selection is read on
 * entry and written only when the loop ends. Drawing and hit testing share row_of and column_of,
 * so a click is tested against the cells a button was drawn in.
 */
#include "tui/radio.h"

#include <cstdlib>

#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/field_help.h"
#include "tui/keys.h"

namespace {

constexpr unsigned char mark_char = 0x07;

int row_of(int y, const Radio& r)
{
    return y + r.relative_y - 1;
}

// The column of "(".
int column_of(int x, const Radio& r)
{
    return x + r.relative_x - 1;
}

void put_label(int y, int x, const Radio& r, unsigned char attr)
{
    // Three cells of mark and one blank come first: "(" at column 11 puts the label at 15.
    put_text(row_of(y, r), column_of(x, r) + 4, r.text, attr, color_data.checkbox_bold_color);
}

void put_focused(int y, int x, const Radio& r)
{
    put_area(row_of(y, r), column_of(x, r), 1, 3, 2, 0, color_data.select_color);
    put_label(y, x, r, color_data.select_color);
}

int step(unsigned key)
{
    switch (key) {
    case key_space:
    case key_right:
    case key_grey_right:
    case key_down:
    case key_grey_down: return 1;
    case key_up:
    case key_grey_up:
    case key_left:
    case key_grey_left: return -1;
    default: return 0;
    }
}

// The number of the button the event is on, mark or label, 0 for none.
int button_clicked(int y, int x, const Radio* list, int count, const pc::MouseEvent& e)
{
    // The 4 columns before the label count as part of the button, so a text_length of 5 makes 9
    // cells. Where buttons overlap, the first in the list wins.
    for (int i = 0; i < count; ++i)
        if (clicked_in(e, row_of(y, list[i]), column_of(x, list[i]), 1, 4 + text_length(list[i].text)))
            return i + 1;
    return 0;
}

unsigned run_radioset(int y, int x, const Radio* list, int count, int* element_selected, field_click& click)
{
    // A selection outside the set puts the focus on its first button.
    int n = *element_selected >= 1 && *element_selected <= count ? *element_selected : 1;
    put_radioset(y, x, list, count, n);
    unsigned key;
    for (;;) {
        const Radio& r = list[n - 1];
        put_focused(y, x, r);
        key = my_getch_or_click_at(row_of(y, r), column_of(x, r) + 1, click);
        if (key == key_mouse) {
            // A turn of the wheel changes nothing here, and the loop reads again.
            if (!is_press(click.event))
                continue;
            const int hit = button_clicked(y, x, list, count, click.event);
            // A press off the buttons ends the loop with the selection unchanged and the event
            // still in click, for the dialog to hand on.
            if (!hit) {
                put_radioset(y, x, list, count, n);
                break;
            }
            n = hit;
        } else if (const int s = step(key)) {
            // Adding count keeps the remainder from going negative: of 3 buttons, stepping back
            // from 1 gives (0 - 1 + 3) % 3 + 1 = 3, and stepping on from 3 gives 1.
            n = (n - 1 + s + count) % count + 1;
        } else if (my_isalpha(key)) {
            // A plain letter becomes its Alt key, so it can match the critical list below.
            key = toalt(key);
        }
        // Drawn at rest before the test, so that neither a button just left nor an ended loop
        // keeps the focus colour.
        put_radioset(y, x, list, count, n);
        if (is_member(key, critical_key_list, critical_key_count))
            break;
    }
    *element_selected = n;
    return key;
}

}  // namespace

void put_radioset(int y, int x, const Radio* list, int count, int selected)
{
    const unsigned char a = color_data.not_select_color;
    for (int i = 0; i < count; ++i) {
        const Radio& r = list[i];
        put_text(row_of(y, r), column_of(x, r), "( )", a, a);
        if (i + 1 == selected)
            put_char(row_of(y, r), column_of(x, r) + 1, mark_char, color_data.checkbox_bold_color);
        put_label(y, x, r, a);
    }
}

Radioset create_radioset(Dialog dialog, int y, int x, int height, int width, const Radio* list, int count,
                         int* element_selected)
{
    auto* set = static_cast<Radioset>(tcua_alloc(sizeof(radioset_handle), tcua_banner, "RADIO", __LINE__));
    set->y = dialog->win->y + y;
    set->x = dialog->win->x + x;
    set->list = list;
    set->count = count;
    set->element_selected = element_selected;
    // Must start out empty: a waiting flag left set would make the first read return key_mouse for
    // a click that never came.
    set->click = {};
    put_area(set->y, set->x, height, width, 3, ' ', color_data.not_select_color);
    put_radioset(set->y, set->x, list, count, *element_selected);
    return set;
}

unsigned dialog_radioset(Radioset set)
{
    put_field_help("|RADIO BUTTON:| Next field<TAB>, Previous<ShftTAB>, Next selection<Spacebar> <\x18\x19>");
    return run_radioset(set->y, set->x, set->list, set->count, set->element_selected, set->click);
}

unsigned dialog_radioset_help(int y, int x, const Radio* list, int count, int* element_selected)
{
    field_click click;
    return run_radioset(y, x, list, count, element_selected, click);
}

bool radioset_hit(Radioset set, const pc::MouseEvent& event)
{
    return button_clicked(set->y, set->x, set->list, set->count, event) != 0;
}

void remove_radioset(Radioset set)
{
    std::free(set);
}
