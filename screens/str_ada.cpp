/*
 * Edits a fixed-width text in place, with a display copy of the same size that marks the positions
 * deleting has emptied. dialog_string_ada fetches each key with next_key and has
 * is_member_string_char class and rewrite it. Keys of class 1 go to handle, which changes both
 * buffers and the cursor cell; class 0 ends the loop. The caller's text changes with each
 * keystroke, so no key that ends the edit brings the old text back.
 */
#include "screens/str_ada.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/mouse.h"

namespace {

constexpr unsigned char field_attr = 0x1F;
constexpr char emptied = '\xB0';  // a position that deleting has emptied
constexpr char filler = '0';      // what the text gets in its place

// Insert while the cursor is the underline, overtype while it is the block.
bool insert_mode()
{
    // No variable holds the mode: the cursor's shape is the state. Its high byte is the top scan
    // line, 0 for a block that starts at the top of the cell.
    return (GET_CURSOR() >> 8) != 0;
}

// text and shown change together and differ only in emptied cells, where text holds the filler.
// Those cells form one run at the right end, and k never passes the first of them. Neither buffer
// is written beyond size.
struct Edit {
    int y;
    int x;
    int size;
    char* text;   // the caller's text
    char* shown;  // the display copy
    int k;        // cursor cell
};

void put_all(const Edit& e)
{
    for (int i = 0; i < e.size; ++i)
        put_char(e.y, e.x + i, static_cast<unsigned char>(e.shown[i]), field_attr);
}

void remove_at(Edit& e, int i)
{
    // Deleting cell 0 of "200.0000" moves 7 bytes down: shown gets "00.0000" and an emptied cell,
    // text gets "00.00000".
    const std::size_t tail = std::size_t(e.size - i - 1);
    std::memmove(e.shown + i, e.shown + i + 1, tail);
    std::memmove(e.text + i, e.text + i + 1, tail);
    e.shown[e.size - 1] = emptied;
    e.text[e.size - 1] = filler;
    put_all(e);
}

void type(Edit& e, char c)
{
    if (insert_mode()) {
        // The last character drops off to keep the width: in 8 cells with k at 2, cells 2 to 6
        // move to 3 to 7.
        const std::size_t tail = std::size_t(e.size - e.k - 1);
        std::memmove(e.shown + e.k + 1, e.shown + e.k, tail);
        std::memmove(e.text + e.k + 1, e.text + e.k, tail);
        e.shown[e.k] = e.text[e.k] = c;
        put_all(e);
    } else {
        e.shown[e.k] = e.text[e.k] = c;
        put_char(e.y, e.x + e.k, static_cast<unsigned char>(c), field_attr);
    }
    if (e.k < e.size - 1)
        ++e.k;
}

int first_emptied_or_last(const Edit& e)
{
    for (int i = 0; i < e.size; ++i)
        if (e.shown[i] == emptied)
            return i;
    return e.size - 1;
}

// Returns whether the cursor is to be placed again.
bool handle(Edit& e, unsigned key)
{
    switch (key) {
    case key_backspace:
        if (e.k > 0) {
            remove_at(e, e.k - 1);
            --e.k;
        }
        return true;
    case key_del:
    case key_keypad_point:
        if (e.shown[e.k] != emptied)
            remove_at(e, e.k);
        return false;
    case key_left:
    case key_grey_left:
        if (e.k > 0)
            --e.k;
        return true;
    case key_right:
    case key_grey_right:
        if (e.k < e.size - 1 && e.shown[e.k] != emptied)
            ++e.k;
        return true;
    case key_home:
    case key_grey_home: e.k = 0; return true;
    case key_end:
    case key_grey_end: e.k = first_emptied_or_last(e); return true;
    case key_ins:
    case key_grey_ins: {
        const _video_data& v = video_data[video_adapter];
        my_setcursor(insert_mode() ? v.overtype_cursor : v.insert_cursor);
        return false;
    }
    // Only keys of class 1 come here, so one without a case above is a printable character.
    default: type(e, toasc(key)); return true;
    }
}

}  // namespace

int is_member_string_char(unsigned* key)
{
    static constexpr unsigned ignored[] = {key_up,        key_grey_up, key_down,      key_grey_down, key_pgup,
                                           key_grey_pgup, key_pgdn,    key_grey_pgdn, key_keypad_5};
    // Both Del keys were taken above.
    static constexpr unsigned editing[] = {key_backspace,  key_home, key_grey_home, key_left, key_grey_left, key_right,
                                           key_grey_right, key_end,  key_grey_end,  key_ins,  key_grey_ins};
    // This test must come before the Del keys are rewritten: a key_keypad_point made from key_del
    // below would otherwise turn into a typed point, where handle deletes for it.
    if (*key == key_keypad_point)
        *key = '.';
    if (*key == key_grey_del) {
        *key = key_del;
        return 1;
    }
    if (*key == key_del) {
        *key = key_keypad_point;
        return 1;
    }
    if (is_member(*key, ignored, int(std::size(ignored))))
        return 2;
    if (my_isprint(*key))
        return 1;
    return is_member(*key, editing, int(std::size(editing))) ? 1 : 0;
}

namespace {

// The next key. A press on the field puts the cursor there, as far as End
// would go, and is no key; the wheel is passed over.
unsigned next_key(Edit& e, field_click& click)
{
    for (;;) {
        const unsigned key = getkey_or_click(click);
        if (key != key_mouse)
            return key;
        if (!is_press(click.event))
            continue;
        if (!clicked_in(click.event, e.y, e.x, 1, e.size))
            return key_mouse;
        // In a field at column 30 whose first emptied cell is 4, a press on column 36 gives min(6,
        // 4), cell 4.
        e.k = std::min(click.event.column - e.x, first_emptied_or_last(e));
        my_gotoyx(e.y, e.x + e.k);
    }
}

}  // namespace

unsigned dialog_string_ada(String string)
{
    Edit e{string->y, string->x, string->view_size, string->field, nullptr, 0};
    e.shown = static_cast<char*>(tcua_alloc(std::size_t(e.size), tcua_banner, "STR_ADA", __LINE__));
    my_gotoyx(e.y, e.x);
    std::memcpy(e.shown, e.text, std::size_t(e.size));
    put_all(e);

    unsigned key = next_key(e, string->click);
    // The keypad's Del types a point as the first key; the grey Del deletes.
    if (key == key_del)
        key = key_keypad_point;
    else if (key == key_grey_del)
        key = key_del;
    // Class 2 keys go straight to the next read without touching the text.
    for (int c; (c = is_member_string_char(&key)) != 0; key = next_key(e, string->click))
        if (c == 1 && handle(e, key))
            my_gotoyx(e.y, e.x + e.k);

    std::free(e.shown);
    if (key == key_keypad_enter)
        key = key_enter;
    if (is_alt_key(key))
        put_string(string);
    return key;
}
