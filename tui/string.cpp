/*
 * Edits one line of text directly in the caller's buffer, through a view that scrolls when the
 * cursor leaves it. The first key decides whether the old text is kept or replaced; after that a
 * loop applies a key, redraws and reads the next until a critical key or a press elsewhere ends
 * the input. A down key function that replaces the text starts the whole cycle again. The handle
 * adds a position, a mark and the last click to this editor, which also runs without one.
 */
#include "tui/string.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/field_help.h"
#include "tui/keys.h"

namespace {

constexpr unsigned char rest_fill = 0xF9;  // small dot
constexpr unsigned char edit_fill = 0xB0;  // light shade
constexpr unsigned char down_arrow = 0x19;

bool has_history_mark(const History* history, Down_key_function down_key_function)
{
    return down_key_function == history_panel && history;
}

void put_at_rest(int y, int x, int view_size, const char* field)
{
    put_part_text(y, x, field, view_size, color_data.menu_bold_color, rest_fill);
}

void put_focused(int y, int x, int view_size, const char* field)
{
    put_part_text(y, x, field, view_size, color_data.menu_highlight_color, ' ');
}

void put_editing(int y, int x, int view_size, const char* visible)
{
    put_part_text(y, x, visible, view_size, color_data.menu_highlight_color, edit_fill);
}

// The arrow between two half blocks whose colour is the arrow's background,
// so that it looks like a small button.
void put_history_mark(int y, int x)
{
    // The background comes from the menu text and the foreground from the button's background:
    // 0x30 and 0x2E give 0x32. The mask 0x07 keeps the button's top attribute bit out of the
    // foreground.
    const unsigned char half_blocks = (color_data.menu_text_color & 0xF0) | ((color_data.button_key_color >> 4) & 0x07);
    put_text(y, x, "|\xDE|\x19|\xDD|", color_data.button_key_color, half_blocks);
}

void put_help_line(const History* history, Down_key_function down_key_function)
{
    put_field_help("|STRING INPUT:| Next field<TAB>, Previous<ShftTAB>");
    // The summary has 48 characters besides its two "|", and the addition starts at column 48, so
    // changing one length means changing the other.
    if (down_key_function)
        put_text(help_row, 48,
                 has_history_mark(history, down_key_function) ? ", History list<\x19>" : ", Support<\x19>",
                 color_data.fkey_labels_color, color_data.fkey_labels_color);
}

// As the first key, one of these keeps the existing text. The keypad point and 0 are here because
// they act as Del and Ins.
bool is_editing_key(unsigned key)
{
    static constexpr unsigned keys[] = {key_left,     key_grey_left, key_right,     key_grey_right, key_up,
                                        key_grey_up,  key_down,      key_grey_down, key_del,        key_keypad_point,
                                        key_ins,      key_keypad_0,  key_home,      key_grey_home,  key_end,
                                        key_grey_end, key_backspace};
    return is_member(key, keys, int(std::size(keys))) != 0;
}

// The four numbers of the editor: cur = off + col always.
struct Edit {
    int len;  // length of the text, at most field_size - 1
    int cur;  // cursor index in the text
    int off;  // first visible character
    int col;  // cursor cell in the view
};

void move_left(Edit& e)
{
    if (e.cur == 0)
        return;
    // At the left edge the view scrolls instead of the cell moving, which keeps cur equal to off +
    // col.
    --e.cur;
    if (e.col > 0)
        --e.col;
    else
        --e.off;
}

void move_right(Edit& e, int view_size)
{
    if (e.cur >= e.len)
        return;
    ++e.cur;
    if (e.col < view_size - 1)
        ++e.col;
    else
        ++e.off;
}

// The view stays where it is if the end and a cursor cell after it already fit. Otherwise the
// cursor takes the last cell: length 12 in a view of 5 gives off 8 and col 4, with characters 8 to
// 11 before it.
void move_end(Edit& e, int view_size)
{
    e.cur = e.len;
    if (e.len - e.off < view_size) {
        e.col = e.len - e.off;
    } else {
        e.off = e.len - view_size + 1;
        e.col = view_size - 1;
    }
}

// The text's length as the editor counts it.
int edit_length(const char* field, int field_size)
{
    const int n = int(std::strlen(field));
    // The buffer can hold field_size characters before its terminator, one more than the cursor
    // may pass, hence the cap.
    return n < field_size - 1 ? n : field_size - 1;
}

void delete_at_cursor(Edit& e, char* field, int field_size)
{
    if (!field[e.cur])
        return;
    // The count covers the rest of the text and its terminator: deleting B from "ABCD" moves 3
    // bytes, "CD" and the zero.
    std::memmove(field + e.cur, field + e.cur + 1, std::strlen(field + e.cur));
    // Counted afresh, not decremented, because the text may be one longer than len: with
    // field_size 5, "ABCDE" counts as 4 and is still 4 after a deletion.
    e.len = edit_length(field, field_size);
}

void type_char(Edit& e, char* field, int field_size, int view_size, char c)
{
    const int last = field_size - 1;
    const bool at_end = e.cur == e.len;
    if (insert_status && e.cur < e.len) {
        // The character pushed past the last position is lost.
        std::memmove(field + e.cur + 1, field + e.cur, std::size_t(last - e.cur));
        if (e.len < last)
            ++e.len;
    }
    field[e.cur] = c;
    // On the last position the cursor stays, so the next character typed overwrites this one.
    if (e.cur < last) {
        if (at_end) {
            // The byte after an appended character may still hold old text, since replacing a text
            // clears just its first byte.
            field[e.cur + 1] = '\0';
            ++e.len;
        }
        move_right(e, view_size);
    }
}

// A press at cell of the view puts the cursor there, or after the text.
void place_cursor(Edit& e, int cell)
{
    // With off 3 and length 5, a press on cell 4 gives cur 5 and col 2, just after the text.
    e.cur = e.off + cell < e.len ? e.off + cell : e.len;
    e.col = e.cur - e.off;
}

// The down key function's mark: the three cells right of the view.
bool on_mark(const pc::MouseEvent& e, int y, int x, int view_size)
{
    return clicked_in(e, y, x + view_size, 1, 3);
}

// A key read with the cursor on cell col of the view, or key_mouse for a
// press: the field has no use for the wheel. A press on the mark of a down
// key function is Down.
unsigned read_key(int y, int x, int col, int view_size, bool has_mark, field_click& click)
{
    unsigned key;
    do
        key = my_getch_or_click_at(y, x + col, click);
    while (key == key_mouse && !is_press(click.event));
    return key == key_mouse && has_mark && on_mark(click.event, y, x, view_size) ? key_down : key;
}

// Whether key ends the input: a critical key, or a press off the field.
bool ends_input(unsigned key, const field_click& click, int y, int x, int view_size)
{
    // A press on the mark does not arrive here as a mouse key, because read_key has already made
    // it Down.
    if (key == key_mouse)
        return !clicked_in(click.event, y, x, 1, view_size);
    return is_member(key, critical_key_list, critical_key_count) != 0;
}

unsigned run_string(int y, int x, int view_size, char* field, int field_size, History* history,
                    Down_key_function down_key_function, field_click& click)
{
    unsigned key;
    // Each pass treats the text as untouched, so after a replacement by the down key function the
    // next typed character clears the new text too.
    for (;;) {
        Edit e{0, 0, 0, 0};
        my_setcursor(edit_cursor());
        // The buffer needs field_size + 1 bytes; this zero ends a text that fills all field_size
        // positions.
        field[field_size] = '\0';
        put_focused(y, x, view_size, field);
        key = read_key(y, x, 0, view_size, down_key_function != nullptr, click);
        if (ends_input(key, click, y, x, view_size))
            break;
        if (key == key_mouse || is_editing_key(key))
            e.len = edit_length(field, field_size);
        else
            field[0] = '\0';  // a typed character replaces the whole text
        put_editing(y, x, view_size, field);
        bool replaced = false;
        for (;;) {
            // The first key, read before this loop, is applied here like the later ones, so a
            // typed character that cleared the field is also entered.
            switch (key) {
            case key_mouse: place_cursor(e, click.event.column - x); break;
            case key_left:
            case key_grey_left: move_left(e); break;
            case key_right:
            case key_grey_right: move_right(e, view_size); break;
            case key_home:
            case key_grey_home: e.cur = e.off = e.col = 0; break;
            case key_end:
            case key_grey_end: move_end(e, view_size); break;
            case key_backspace:
                if (e.cur > 0) {
                    move_left(e);
                    delete_at_cursor(e, field, field_size);
                }
                break;
            case key_del:
            case key_keypad_point: delete_at_cursor(e, field, field_size); break;
            case key_ins:
            case key_keypad_0:
                // The insert mode is shared by the fields and outlives this call; the cursor is
                // set again to show it.
                insert_status = !insert_status;
                my_setcursor(edit_cursor());
                break;
            case key_down:
            case key_grey_down: replaced = down_key_function && down_key_function(field, field_size, history); break;
            default:
                if (my_isprint(key))
                    type_char(e, field, field_size, view_size, toasc(key));
                break;
            }
            if (replaced)
                break;
            put_editing(y, x, view_size, field + e.off);
            key = read_key(y, x, e.col, view_size, down_key_function != nullptr, click);
            if (ends_input(key, click, y, x, view_size))
                break;
        }
        if (!replaced)
            break;
    }
    // Drawn from the first character, whatever part was in view during editing.
    put_at_rest(y, x, view_size, field);
    return key;
}

}  // namespace

String create_string(Dialog dialog, int y, int x, int view_size, char* field, int field_size, History* history,
                     Down_key_function down_key_function)
{
    auto* s = static_cast<String>(tcua_alloc(sizeof(string_handle), tcua_banner, "STRING", __LINE__));
    // The handle keeps screen coordinates, worked out once from the window's corner. The buffer is
    // not copied, so it must outlive the handle.
    s->y = dialog->win->y + y;
    s->x = dialog->win->x + x;
    s->view_size = view_size;
    s->field = field;
    s->field_size = field_size;
    s->history = history;
    s->down_key_function = down_key_function;
    s->click = {};
    put_string(s);
    if (has_history_mark(history, down_key_function))
        put_history_mark(s->y, s->x + view_size);
    else if (down_key_function)
        put_char(s->y, s->x + view_size + 1, down_arrow, color_data.button_key_color);
    return s;
}

void put_string(String string)
{
    put_at_rest(string->y, string->x, string->view_size, string->field);
}

bool string_hit(String string, const pc::MouseEvent& event)
{
    return clicked_in(event, string->y, string->x, 1, string->view_size) ||
           (string->down_key_function && on_mark(event, string->y, string->x, string->view_size));
}

void remove_string(String string)
{
    // Frees the handle alone; the text buffer and the history remain the caller's.
    std::free(string);
}

unsigned dialog_string(String string)
{
    if (is_help_line)
        put_help_line(string->history, string->down_key_function);
    // Passing the handle's own click leaves the press that ended the input there after the return.
    return run_string(string->y, string->x, string->view_size, string->field, string->field_size, string->history,
                      string->down_key_function, string->click);
}

unsigned dialog_string_help(int y, int x, int view_size, char* field, int field_size, History* history,
                            Down_key_function down_key_function)
{
    // The click is local here, so the caller learns that a press ended the input but not where.
    field_click click;
    return run_string(y, x, view_size, field, field_size, history, down_key_function, click);
}
