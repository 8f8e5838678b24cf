/*
 * Shows a list in two columns inside a box and lets keys, typed letters and the mouse choose from
 * it. create_flist draws the box from the caller's start and selection. dialog_flist copies both
 * into a view, lets move_selection and take_click change that copy, redraws through put_flist and
 * writes it back at the end. Items are numbered from 1, left to right and then down, so the top
 * number must stay odd for a row to begin in the left cell.
 */
#include "tui/flist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/field_help.h"
#include "tui/keys.h"

namespace {

constexpr int box_width = 31;
constexpr int cell_width = 12;
// A highlight is cell_width + 2 = 14 cells, so the left one covers columns 0 to 13, column 14 is a
// gap, and the right one covers 15 to 28 of the 29 inside.
constexpr int right_cell = 15;  // the right cell's highlight, from the interior's first column
constexpr int detail_width = 44;
constexpr int type_ahead_limit = 11;
constexpr char no_files[] = "No Files Found...";
constexpr char help_text[] = "|DIR LIST:| Next field<TAB>, Previous<ShftTAB>, Parent dir<CtrlBS>, Select<ENTER>";

int interior_y(const flist_handle& f)
{
    return f.win->y + 1;
}
int interior_x(const flist_handle& f)
{
    return f.win->x + 1;
}
int interior_rows(const flist_handle& f)
{
    return f.win->height - 2;
}
int scroll_bar_x(const flist_handle& f)
{
    return f.win->x + box_width - 1;
}

void put_no_files(const flist_handle& f, unsigned char attr)
{
    put_text(interior_y(f), interior_x(f) + 1, no_files, attr, attr);
}

void colour_frame(const flist_handle& f, unsigned char attr)
{
    const Window w = f.win;
    // Mode 2 changes attributes only, so the title, summary and line characters stay.
    put_area(w->y, w->x, 1, w->width, 2, 0, attr);
    put_area(w->y + w->height - 1, w->x, 1, w->width, 2, 0, attr);
    put_area(w->y, w->x, w->height, 1, 2, 0, attr);
    put_area(w->y, w->x + w->width - 1, w->height, 1, 2, 0, attr);
}

// The top number that keeps T odd and at least 1.
int odd_top(int t)
{
    if (t % 2 == 0)
        --t;
    return t < 1 ? 1 : t;
}

// In a list with items, selected stays at or below count and within top to top + 2 * rows - 1: top
// 3 and five rows show items 3 to 12.
struct view {
    int selected;  // S
    int top;       // T
    int rows;      // R
    int count;     // N
};

// The table of keys; true when the key was a character typed ahead.
bool move_selection(view& v, unsigned key, char* typed, int& m, const char* const* names)
{
    // A page is one row less than the box, so one row stays in sight: five rows move by 8 items.
    const int page = 2 * (v.rows - 1);
    const bool any = v.count > 0;
    switch (key) {
    case key_home:
    case key_grey_home: v.top = v.selected = 1; break;
    case key_up:
    case key_grey_up:
        v.selected = v.selected - 2 < 1 ? 1 : v.selected - 2;
        if (v.selected < v.top)
            v.top -= 2;
        break;
    case key_pgup:
    case key_grey_pgup:
        v.top = v.top - page < 1 ? 1 : v.top - page;
        v.selected = v.selected - page < 1 ? 1 : v.selected - page;
        break;
    case key_left:
    case key_grey_left:
        if (v.selected > 1)
            --v.selected;
        if (v.selected < v.top)
            v.top -= 2;
        break;
    case key_right:
    case key_grey_right:
        if (!any)
            break;
        if (v.selected < v.count)
            ++v.selected;
        if (v.selected - v.top > 2 * v.rows - 1)
            v.top += 2;
        break;
    case key_down:
    case key_grey_down:
        if (!any)
            break;
        v.selected = v.selected + 2 > v.count ? v.count : v.selected + 2;
        if (v.selected - v.top > 2 * v.rows - 1)
            v.top += 2;
        break;
    case key_end:
    case key_grey_end:
        if (!any)
            break;
        v.selected = v.count;
        // Places the last item on the bottom row: in five rows, 21 items give top 13, and 20 items
        // give 12, made odd as 11.
        v.top = odd_top(v.count - page);
        break;
    case key_pgdn:
    case key_grey_pgdn:
        if (!any)
            break;
        v.top = odd_top(v.top + page < v.count - page ? v.top + page : v.count - page);
        v.selected = v.selected + page > v.count ? v.count : v.selected + page;
        break;
    default:
        if (!any || !my_isprint(key))
            break;
        typed[m] = toasc(key);
        typed[m + 1] = '\0';
        // The result counts from 1, with 0 for no match. Then m stays, so the next character
        // replaces the one that failed: after A, a failed X and then B, the prefix is AB.
        if (const int found = find_prefix(typed, names, v.count)) {
            // At the limit m stays 11 and later characters overwrite that slot, which keeps the
            // terminator at index 12, the last of the 13 bytes.
            if (m < type_ahead_limit)
                ++m;
            v.selected = found;
            // A match out of sight is brought to the bottom row, unless it is too near the start:
            // item 20 in five rows gives top 11.
            if (v.selected < v.top || v.selected - v.top > page)
                v.top = odd_top(v.selected - page);
        }
        return true;
    }
    return false;
}

// The wheel moves the view a row; the selection stays in it.
void scroll(view& v, int step)
{
    const int page = 2 * (v.rows - 1);
    const int last_top = v.count > 2 * v.rows ? odd_top(v.count - page) : 1;
    v.top = std::clamp(v.top + 2 * step, 1, last_top);
    // Needs at least one item, or the lower bound would exceed the upper.
    v.selected = std::clamp(v.selected, v.top, std::min(v.count, v.top + 2 * v.rows - 1));
}

// What a mouse event does to the box whose interior is at (y, x): Enter for
// a double click, key_mouse for a press off the box, else 0.
unsigned take_click(view& v, const pc::MouseEvent& e, int y, int x, last_press& last)
{
    if (!is_press(e)) {
        if (v.count > 0)
            scroll(v, e.wheel);
        return 0;
    }
    if (!clicked_in(e, y - 1, x - 1, v.rows + 2, box_width))
        return key_mouse;
    if (!clicked_in(e, y, x, v.rows, box_width - 2))
        return 0;
    // With top 3, a press on the second row at interior column 20 gives 3 + 2 + 1 = item 6.
    const int item = v.top + 2 * (e.row - y) + (e.column - x < right_cell ? 0 : 1);
    if (item > v.count)
        return 0;
    v.selected = item;
    return is_double_click(last, item, e.time_ms) ? key_enter : 0;
}

// The name field shows what Enter would choose.
void show_choice(const flist_handle& f, int selected)
{
    const String s = f.name_field;
    // The extra one is for the terminator, so a longer path and name is cut to field_size
    // characters.
    std::snprintf(s->field, std::size_t(s->field_size) + 1, "%s%s", f.path, f.names[selected - 1]);
    put_string(s);
}

}  // namespace

void put_flist(int y, int x, int rows, const char* const* list, int count, int start, int element_selected,
               int detail_y, int detail_x)
{
    for (int i = 0; i < 2 * rows; ++i) {
        const int item = start + i;
        const int column = x + (i % 2 == 0 ? 1 : 16);
        if (item > count) {
            put_area(y + i / 2, column, 1, cell_width, 3, ' ', color_data.not_select_color);
            continue;
        }
        const unsigned char attr =
            item == element_selected ? color_data.checkbox_bold_color : color_data.not_select_color;
        put_part_text(y + i / 2, column, list[item - 1], cell_width, attr, ' ');
    }
    // x is the interior's first column, so this lands on the right side of the frame, where
    // put_scroll_bar drew the bar.
    if (count > 2 * rows)
        update_scroll_bar(y, x + box_width - 2, rows, element_selected, count);
    if (count != 0)
        put_part_text(detail_y, detail_x, list[element_selected - 1], detail_width, color_data.menu_text_color, ' ');
    else
        put_area(detail_y, detail_x, 1, detail_width, 1, ' ', 0);
}

Flist create_flist(Dialog dialog, int y, int x, int height, const char* title, const char* summary,
                   const char* const* list, const char* const* names, int count, int* start, int* element_selected,
                   int detail_y, int detail_x, const char* path, String name_field)
{
    auto* f = static_cast<Flist>(tcua_alloc(sizeof(flist_handle), tcua_banner, "C\\FLIST", __LINE__));
    const unsigned char plain = color_data.not_select_color;
    const int top = dialog->win->y + y;
    const int left = dialog->win->x + x;
    *f = {nullptr,
          list,
          names,
          count,
          start,
          element_selected,
          dialog->win->y + detail_y,
          dialog->win->x + detail_x,
          path,
          name_field,
          {}};
    // With -1 the box holds an invitation instead of items, and neither list nor summary is read.
    if (count == -1) {
        f->win = create_window(top, left, height, box_width, plain, color_data.button_color, plain, "|Directory List|",
                               1, 2, 1, 1, 0);
        put_text(top + 1, left + 2, "Select this field to get", plain, plain);
        put_text(top + 2, left + 2, "a directory listing.", plain, plain);
        return f;
    }
    f->win =
        create_window(top, left, height, box_width, plain, color_data.checkbox_bold_color, plain, title, 1, 2, 1, 1, 0);
    int length = 0;
    while (length < box_width - 2 && summary[length])
        ++length;
    put_part_text(top + height - 1, left + 1, summary, length, plain, ' ');
    const int rows = interior_rows(*f);
    if (count > 2 * rows)
        put_scroll_bar(interior_y(*f), scroll_bar_x(*f), rows, plain, *element_selected, count);
    put_flist(interior_y(*f), interior_x(*f), rows, list, count, *start, *element_selected, f->detail_y, f->detail_x);
    if (count == 0)
        put_no_files(*f, plain);
    return f;
}

unsigned dialog_flist(Flist flist)
{
    put_field_help(help_text);
    const flist_handle& f = *flist;
    const int y = interior_y(f);
    const int x = interior_x(f);
    // The caller's numbers stay untouched until the loop ends, and an empty list leaves them as
    // they were.
    view v{*f.element_selected, *f.start, interior_rows(f), f.count};
    auto* typed = static_cast<char*>(tcua_alloc(type_ahead_limit + 2, tcua_banner, "C\\FLIST", __LINE__));
    typed[0] = '\0';
    int m = 0;

    const unsigned char focus = color_data.checkbox_bold_color;
    const unsigned char plain = color_data.not_select_color;
    const auto draw = [&] { put_flist(y, x, v.rows, f.list, v.count, v.top, v.selected, f.detail_y, f.detail_x); };
    colour_frame(f, focus);
    if (v.count > 2 * v.rows)
        put_scroll_bar(y, scroll_bar_x(f), v.rows, focus, v.selected, v.count);
    draw();
    if (v.count == 0)
        put_no_files(f, focus);

    unsigned key;
    last_press last;
    for (;;) {
        const int row = y + (v.selected - v.top) / 2;
        const int column = x + ((v.selected - v.top) % 2 == 0 ? 0 : right_cell);
        if (v.count > 0) {
            show_choice(f, v.selected);
            put_area(row, column, 1, cell_width + 2, 2, 0, color_data.menu_highlight_color);
            // The name starts one cell inside the highlight, so after m typed characters the
            // cursor stands on the next one.
            key = my_getch_or_click_at(row, column + m + 1, flist->click);
            // put_flist repaints just the 12 name cells, so the two ends of the highlight have to
            // be reset here.
            put_area(row, column, 1, 1, 2, 0, plain);
            put_area(row, column + cell_width + 1, 1, 1, 2, 0, plain);
        } else {
            key = my_getch_or_click_at(row, column + m + 1, flist->click);
        }
        // A press inside the box turns key into 0 or Enter and goes on; one outside leaves the
        // loop as key_mouse.
        const bool off_the_box = key == key_mouse && (key = take_click(v, flist->click.event, y, x, last)) == key_mouse;
        if (off_the_box)
            break;
        if (!move_selection(v, key, typed, m, f.names)) {
            m = 0;
            typed[0] = '\0';
        }
        if (v.count > 0)
            draw();
        // Tested after the move, so an arrow that is also a critical key moves the selection
        // before it ends the field.
        if (is_member(key, critical_key_list, critical_key_count))
            break;
    }

    colour_frame(f, plain);
    if (v.count > 2 * v.rows)
        put_scroll_bar(y, scroll_bar_x(f), v.rows, plain, v.selected, v.count);
    if (v.count > 0) {
        // Needed after a press off the box too, as that leaves the loop before its own redraw.
        draw();
        *f.start = v.top;
        *f.element_selected = v.selected;
    } else {
        put_no_files(f, plain);
    }
    std::free(typed);
    return key;
}

bool flist_hit(Flist flist, const pc::MouseEvent& event)
{
    const Window w = flist->win;
    return clicked_in(event, w->y, w->x, w->height, w->width);
}

void remove_flist(Flist flist)
{
    if (!flist)
        return;
    // Releases the window and the handle; the list, names and path stay the caller's.
    remove_window(flist->win);
    std::free(flist);
}
