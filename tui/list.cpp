/*
 * Runs a scrolling selection list driven by keys, typed text and the mouse. create_list draws it
 * once and may preselect an entry; dialog_list then hands over to run_list, which works on a
 * browse copy of the caller's numbers and writes them back at the end. Keys and clicks alter that
 * copy, and put_list redraws from it. Entries count from 1, so entry n is list[n - 1].
 */
#include "tui/list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/field_help.h"
#include "tui/keys.h"

namespace {

constexpr unsigned char side_line = 0xB3;
constexpr unsigned char mark = 0x10;
constexpr char none_available[] = "(none available)";
constexpr char help_text[] = "|LIST BOX:| Next field<TAB>, Previous<ShftTAB>, \x18\x19<PgUp><PgDn><Home><End>";

// The type-ahead text: typed characters count, one more may sit after them
// for the look-up.
struct type_ahead {
    char* text;
    int typed;
    int limit;  // the count stops growing here
};

type_ahead new_type_ahead(int width, int limit, int line)
{
    const int cap = limit > 0 ? limit : 0;
    // Room for the counted characters, one replaceable and the terminator.
    const std::size_t size = std::max(std::size_t(width > 0 ? width : 0) + 1, std::size_t(cap) + 2);
    auto* text = static_cast<char*>(tcua_alloc(size, tcua_banner, "LIST", line));
    text[0] = '\0';
    return {text, 0, cap};
}

// Adds ch and looks the text up: the entry found, or 0 when nothing begins
// with it (then ch is dropped).
int add_typed(type_ahead& t, char ch, const char* const* list, int count)
{
    // Below the limit this appends; at the limit it overwrites the one slot after the counted
    // characters. With limit 3 and typed 3, ch goes to text[3] and the terminator to text[4],
    // hence the cap + 2 bytes.
    t.text[t.typed] = ch;
    t.text[t.typed + 1] = '\0';
    const int found = find_prefix(t.text, list, count);
    if (!found) {
        t.text[t.typed] = '\0';
        return 0;
    }
    if (t.typed < t.limit)
        ++t.typed;
    return found;
}

void forget_typed(type_ahead& t)
{
    t.typed = 0;
    t.text[0] = '\0';
}

// The top number that shows entry n on the last row, when n is out of view.
int top_showing(int n, int top, int rows)
{
    if (n >= top && n < top + rows)
        return top;
    // Entry 20 in 14 rows gives top 7, showing 7 to 20; entry 3 would give -10 and is held at 1.
    return n - rows + 1 > 1 ? n - rows + 1 : 1;
}

void put_none_available(int y, int x, int width, unsigned char attr)
{
    // Cut to the text columns, so a narrow list keeps its side lines.
    const int n = int(sizeof none_available) - 1;
    put_part_text(y, x, none_available, width < n ? width : n, attr, ' ');
}

void colour_sides(int y, int x, int rows, int width, unsigned char attr)
{
    put_area(y, x - 1, rows, 1, 2, 0, attr);
    put_area(y, x + width, rows, 1, 2, 0, attr);
}

// The moves keep selected between top and top + rows - 1, because the highlighted row is computed
// as y + selected - top.
struct browse {
    int selected;
    int top;
    int rows;
    int count;
};

void move_selection(browse& b, unsigned key, type_ahead& t, const char* const* list)
{
    // With 10 rows a page is 9, so the old last entry becomes the new first one.
    const int page = b.rows - 1;
    switch (key) {
    case key_up:
    case key_grey_up:
        if (b.selected > 1)
            --b.selected;
        if (b.selected < b.top)
            --b.top;
        break;
    case key_down:
    case key_grey_down:
        if (b.selected < b.count)
            ++b.selected;
        if (b.selected - b.top > b.rows - 1)
            ++b.top;
        break;
    case key_home:
    case key_grey_home:
        b.selected = 1;
        b.top = 1;
        break;
    case key_end:
    case key_grey_end:
        b.selected = b.count;
        b.top = b.count - b.rows + 1 > 1 ? b.count - b.rows + 1 : 1;
        break;
    case key_pgup:
    case key_grey_pgup:
        b.top = b.top - page > 1 ? b.top - page : 1;
        b.selected = b.selected - page > 1 ? b.selected - page : 1;
        break;
    case key_pgdn:
    case key_grey_pgdn: {
        // For 30 entries in 10 rows this is 21, so top 15 goes to 21, not 24. With fewer entries
        // than rows it falls below 1, hence the check that follows.
        const int last_top = b.count - b.rows + 1;
        b.top = b.top + page < last_top ? b.top + page : last_top;
        if (b.top < 1)
            b.top = 1;
        b.selected = b.selected + page < b.count ? b.selected + page : b.count;
        break;
    }
    default:
        // A printable key returns early and keeps the typed text, even when nothing matches;
        // cursor keys, and the 0 left by a click or the wheel, go on to forget_typed.
        if (my_isprint(key)) {
            if (const int found = add_typed(t, toasc(key), list, b.count)) {
                b.selected = found;
                b.top = top_showing(found, b.top, b.rows);
            }
            return;
        }
        break;
    }
    forget_typed(t);
}

// The wheel moves the view; the selection stays in it.
void scroll(browse& b, int step)
{
    const int last_top = std::max(1, b.count - b.rows + 1);
    b.top = std::clamp(b.top + step, 1, last_top);
    b.selected = std::clamp(b.selected, b.top, std::min(b.count, b.top + b.rows - 1));
}

// What a mouse event does to the list at (y, x), width text columns: Enter
// for a double click, key_mouse for a press off the list, else 0.
unsigned take_click(browse& b, const pc::MouseEvent& e, int y, int x, int width, last_press& last)
{
    if (!is_press(e)) {
        // With no entries scroll would clamp between 1 and 0, and std::clamp needs its bounds in
        // order.
        if (b.count > 0)
            scroll(b, e.wheel);
        return 0;
    }
    if (!clicked_in(e, y, x - 1, b.rows, width + 2))
        return key_mouse;
    // With top 6 and the first row at y = 4, a press on row 7 selects entry 9.
    const int entry = b.top + e.row - y;
    // A press on a blank row below the last entry is still inside the list, so it changes nothing
    // and the focus stays.
    if (entry > b.count)
        return 0;
    b.selected = entry;
    return is_double_click(last, entry, e.time_ms) ? key_enter : 0;
}

unsigned run_list(int y, int x, int rows, int width, const char* const* list, int count, int* start,
                  int* element_selected, int view_x, field_click& click)
{
    type_ahead t = new_type_ahead(width, width - 1, __LINE__);
    browse b{*element_selected, *start, rows, count};
    // Only the number of matched characters comes from create_list; the text is taken again from
    // the selected entry, which agrees with it apart from case.
    if (view_x > 0 && b.selected >= 1 && b.selected <= count) {
        const int n = int(std::strlen(list[b.selected - 1]));
        t.typed = view_x < t.limit ? view_x : t.limit;
        if (t.typed > n)
            t.typed = n;
        std::memcpy(t.text, list[b.selected - 1], std::size_t(t.typed));
        t.text[t.typed] = '\0';
    }

    const unsigned char focus = color_data.checkbox_bold_color;
    const unsigned char highlight = color_data.menu_highlight_color;
    colour_sides(y, x, rows, width, focus);
    if (count > rows)
        put_scroll_bar(y, x + width, rows, focus, b.selected, count);
    put_list(y, x, rows, width, list, count, b.top, b.selected);

    unsigned key;
    last_press last;
    for (;;) {
        if (count > 0)
            put_area(y + b.selected - b.top, x - 1, 1, width + 1, 2, 0, highlight);
        else
            put_none_available(y, x, width, highlight);
        key = my_getch_or_click_at(y + b.selected - b.top, x + t.typed, click);
        // A press on the list becomes Enter or 0 here. One off the list stays key_mouse and ends
        // the loop whatever the critical keys are.
        const bool off_the_list =
            key == key_mouse && (key = take_click(b, click.event, y, x, width, last)) == key_mouse;
        if (count > 0) {
            put_area(y + b.selected - b.top, x - 1, 1, 1, 2, 0, focus);
            // This comes before the critical key test, so a critical key that also moves the
            // selection does so before the loop ends. Without entries, End would set the selection
            // to 0, hence the count check.
            move_selection(b, key, t, list);
            put_list(y, x, rows, width, list, count, b.top, b.selected);
        }
        if (off_the_list || is_member(key, critical_key_list, critical_key_count))
            break;
    }

    // The closing redraw in the plain colour also takes the highlight off the selected row; only
    // after it do the caller's numbers change.
    const unsigned char plain = color_data.not_select_color;
    colour_sides(y, x, rows, width, plain);
    if (count > rows)
        put_scroll_bar(y, x + width, rows, plain, b.selected, count);
    put_list(y, x, rows, width, list, count, b.top, b.selected);
    *start = b.top;
    *element_selected = b.selected;
    std::free(t.text);
    return key;
}

}  // namespace

void put_list(int y, int x, int rows, int width, const char* const* list, int count, int start, int selected)
{
    for (int i = 0; i < rows; ++i) {
        // The side line goes on each row first, which wipes the mark of an earlier selection; the
        // selected row then gets its mark over it. Rows past the last entry get no text.
        put_area(y + i, x - 1, 1, 1, 1, side_line, 0);
        const int n = start + i;
        if (n < 1 || n > count)
            continue;
        unsigned char attr = color_data.not_select_color;
        if (n == selected) {
            attr = color_data.checkbox_bold_color;
            put_char(y + i, x - 1, mark, attr);
        }
        put_part_text(y + i, x, list[n - 1], width, attr, ' ');
    }
    if (count > rows)
        update_scroll_bar(y, x + width, rows, selected, count);
    else if (count == 0)
        put_none_available(y, x, width, color_data.checkbox_bold_color);
}

List create_list(Dialog dialog, int y, int x, int rows, int width, const char* const* list, int count, int* start,
                 int* element_selected, const char* text)
{
    auto* l = static_cast<List>(tcua_alloc(sizeof(list_handle), tcua_banner, "LIST", __LINE__));
    const unsigned char plain = color_data.not_select_color;
    l->win = create_window(dialog->win->y + y - 1, dialog->win->x + x, rows + 2, width, plain,
                           color_data.checkbox_bold_color, plain, "", 0, 1, 0, 1, 0);

    // width includes both side lines here, so this limit equals the width - 1 in run_list: for 42
    // columns both are 39.
    type_ahead t = new_type_ahead(width, width - 3, __LINE__);
    for (const char* p = text ? text : ""; *p; ++p) {
        const int found = add_typed(t, *p, list, count);
        // The entry found before the first character that fails stays selected, so a partly
        // matching text still counts.
        if (!found)
            break;
        *element_selected = found;
        *start = top_showing(found, *start, rows);
    }
    l->list = list;
    l->count = count;
    l->start = start;
    l->element_selected = element_selected;
    l->view_x = t.typed;
    l->click = {};
    std::free(t.text);

    const int top = l->win->y + 1;
    const int left = l->win->x + 1;
    if (count > rows)
        put_scroll_bar(top, left + width - 2, rows, plain, *element_selected, count);
    put_list(top, left, rows, width - 2, list, count, *start, *element_selected);
    return l;
}

unsigned dialog_list_help(int y, int x, int rows, int width, const char* const* list, int count, int* start,
                          int* element_selected, int view_x)
{
    field_click click;
    return run_list(y, x, rows, width, list, count, start, element_selected, view_x, click);
}

unsigned dialog_list(List list)
{
    put_field_help(help_text);
    const Window w = list->win;
    const unsigned key = run_list(w->y + 1, w->x + 1, w->height - 2, w->width - 2, list->list, list->count, list->start,
                                  list->element_selected, list->view_x, list->click);
    // The preselected beginning serves the first focus only; later ones start with no typed text.
    list->view_x = 0;
    return key;
}

bool list_hit(List list, const pc::MouseEvent& event)
{
    const Window w = list->win;
    return clicked_in(event, w->y + 1, w->x, w->height - 2, w->width);
}

// The texts and the two numbers belong to the caller and are not freed.
void remove_list(List list)
{
    if (!list)
        return;
    remove_window(list->win);
    std::free(list);
}
