#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "help/help_file.h"
#include "help/help_text.h"
#include "help/link_node.h"
#include "help/puthelp.h"
#include "help/viewer.h"
#include "platform/bios/video.h"
#include "platform/dos/fnsplit.h"
#include "platform/dos/letter_case.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/stdpanel/error.h"
#include "tui/stdpanel/filehelp.h"
#include "tui/window.h"

namespace {

// The 21 lines fill rows 2 to 22.
constexpr int page_lines = 21;
constexpr int first_row = 2;
constexpr int last_column = 78;

struct Page {
    int top;              // the chapter line on row 2
    link_node* selected;  // null when no link is
};

// The selected link's cells, as far as they lie on the page.
int shown_width(const link_node& link)
{
    // A link 12 wide at column 70 shows 9 cells. One that starts beyond column 78 gives zero or
    // less, which read_key takes as nothing to mark.
    return std::min(link.width, last_column + 1 - link.x);
}

// A key read with the selected link marked and the cursor on it, or with the
// cursor hidden when none is.
unsigned read_key(const link_node* link, field_click& click)
{
    if (!link || shown_width(*link) <= 0) {
        my_setcursor(pc::cursor_hidden);
        return my_getch_or_click(click);
    }
    const int w = shown_width(*link);
    screen_element* cells = get_screen(link->y, link->x, 1, w);
    put_area(link->y, link->x, 1, w, 2, 0, color_data.help_highlight_color);
    my_setcursor(edit_cursor());
    const unsigned key = my_getch_or_click_at(link->y, link->x, click);
    put_screen(cells, link->y, link->x, 1, w);
    std::free(cells);
    return key;
}

// One call of dialog_help: the page, and what carries over from one drawing
// of it to the next.
struct Viewing {
    Page page;
    int lines;
    int* top;  // the caller's position, set on leaving
    int* link_y;
    int* link_x;
    int remembered_y = 0;  // the link to select on the next drawing
    int remembered_x = 0;
    int scrolled = 0;                  // +1 after Down, -1 after Up
    const char* leave_with = nullptr;  // the link to open next
    char search_text[81] = "";
    char search_link[82] = "";
    char file_link[file_name_size + 2] = "";
    field_click click{};
};

// What a key does to the viewer.
enum class Turn { stay, redraw, leave, close };

void store_position(const Viewing& v)
{
    *v.link_y = v.page.selected ? v.page.selected->y : 0;
    *v.link_x = v.page.selected ? v.page.selected->x : 0;
    *v.top = v.page.top;
}

// Where the selected link is after the text moved by rows.
void remember_moved(Viewing& v, int rows)
{
    v.remembered_y = v.page.selected ? v.page.selected->y + rows : 0;
    v.remembered_x = v.page.selected ? v.page.selected->x : 0;
}

// The file prompt over the files beside help_file that share its extension;
// fills link with the chosen file's front chapter, unless it ends with Esc.
bool choose_help_file(char* link, std::size_t size)
{
    dos::NameParts parts = dos::fnsplit(help_file);
    parts.name.clear();
    char name[file_name_size];
    char spec[file_spec_size] = "*.*";
    std::snprintf(name, sizeof name, "%s", dos::fnmerge(parts).c_str());
    if (file_panel("SELECT HELP FILE", 2, name, spec, &hfile_history, 0, nullptr) == key_esc)
        return false;
    // The same form as the F1 link: a file name, "^" and the chapter "*".
    std::snprintf(link, size, "%s^*", name);
    return true;
}

// After a scroll the selection follows the text, to the nearest link in
// the direction it moved.
void select_on_drawing(Viewing& v)
{
    if (v.scrolled && start_link) {
        const link_node* near = v.scrolled > 0 ? find_link_node_below(v.remembered_y, v.remembered_x)
                                               : find_link_node_above(v.remembered_y, v.remembered_x);
        if (near) {
            v.remembered_y = near->y;
            v.remembered_x = near->x;
        }
    }
    v.scrolled = 0;
    v.page.selected = position_link_node(v.remembered_y, v.remembered_x);
    v.remembered_y = v.remembered_x = 0;
}

// Esc and Backspace close the viewer; the others open a link, a fixed
// chapter, a search or another help file.
Turn leaving_key(Viewing& v, unsigned key)
{
    link_node* const selected = v.page.selected;
    switch (key) {
    case key_esc:
    case key_backspace: store_position(v); return Turn::close;
    case key_enter:
        if (!selected)
            return Turn::stay;
        store_position(v);
        v.leave_with = selected->target;
        return Turn::leave;
    case key_f6:
        store_position(v);
        if (hsearch_panel(v.search_text) == key_esc)
            return Turn::stay;
        std::snprintf(v.search_link, sizeof v.search_link, "%%%s", v.search_text);
        v.leave_with = v.search_link;
        return Turn::leave;
    case key_f7:
        store_position(v);
        if (!choose_help_file(v.file_link, sizeof v.file_link))
            return Turn::stay;
        v.leave_with = v.file_link;
        return Turn::leave;
    default:  // F1 to F3
        if (selected)
            store_position(v);
        v.leave_with = key == key_f1 ? "VELA^*" : key == key_f2 ? "*" : "INDEX";
        return Turn::leave;
    }
}

// Down and Up go to the next link that way, and scroll by a line where
// there is none on the page; the others scroll by pages or to an end.
Turn scrolling_key(Viewing& v, unsigned key)
{
    link_node* const selected = v.page.selected;
    switch (key) {
    case key_down:
        if (link_node* below = selected ? find_link_node_below(selected->y, selected->x) : nullptr) {
            v.page.selected = below;
            return Turn::stay;
        }
        if (v.page.top + page_lines + 1 > v.lines)
            return Turn::stay;
        ++v.page.top;
        remember_moved(v, -1);
        v.scrolled = 1;
        return Turn::redraw;
    case key_up:
        if (link_node* above = selected ? find_link_node_above(selected->y, selected->x) : nullptr) {
            v.page.selected = above;
            return Turn::stay;
        }
        if (v.page.top <= 0)
            return Turn::stay;
        --v.page.top;
        remember_moved(v, 1);
        v.scrolled = -1;
        return Turn::redraw;
    default: {  // PgDn, PgUp, Home, End
        if (v.lines <= page_lines)
            return Turn::stay;
        const int last_top = v.lines - page_lines;
        v.page.top = key == key_pgdn   ? std::min(v.page.top + page_lines, last_top)
                     : key == key_pgup ? std::max(v.page.top - page_lines, 0)
                     : key == key_home ? 0
                                       : last_top;
        return Turn::redraw;
    }
    }
}

// Tab and Right, Shift-Tab and Left go round the page's links; a letter or
// digit selects the next link with that quick key.
void selecting_key(Viewing& v, unsigned key)
{
    link_node* const selected = v.page.selected;
    switch (key) {
    case key_tab:
    case key_right:
        if (selected)
            v.page.selected = selected->next ? selected->next : start_link;
        break;
    case key_shift_tab:
    case key_left:
        if (selected)
            v.page.selected = selected->prev ? selected->prev : end_link;
        break;
    default:
        if (my_isprint(key))
            if (link_node* quick = quick_key_link_node(dos::toupper(toasc(key))))
                v.page.selected = quick;
        break;
    }
}

// The wheel scrolls a line a notch, as Down and Up do on a page without
// links; a press on a link follows it; other presses do nothing.
Turn on_click(Viewing& v, const pc::MouseEvent& e)
{
    if (!is_press(e)) {
        const int top = std::clamp(v.page.top + e.wheel, 0, std::max(0, v.lines - page_lines));
        if (top == v.page.top)
            return Turn::stay;
        remember_moved(v, v.page.top - top);
        v.scrolled = top - v.page.top;
        v.page.top = top;
        return Turn::redraw;
    }
    for (link_node* link = start_link; link; link = link->next)
        if (clicked_in(e, link->y, link->x, 1, shown_width(*link))) {
            v.page.selected = link;
            return leaving_key(v, key_enter);
        }
    return Turn::stay;
}

Turn on_key(Viewing& v, unsigned key)
{
    switch (key) {
    case key_mouse: return on_click(v, v.click.event);
    case key_esc:
    case key_backspace:
    case key_enter:
    case key_f1:
    case key_f2:
    case key_f3:
    case key_f6:
    case key_f7: return leaving_key(v, key);
    case key_down:
    case key_up:
    case key_pgdn:
    case key_pgup:
    case key_home:
    case key_end: return scrolling_key(v, key);
    default: selecting_key(v, key); return Turn::stay;
    }
}

}  // namespace

History hfile_history = {0, 0, nullptr};

char* dialog_help(const char* file, long offset, int lines, int* top, int* link_y, int* link_x, int search_line,
                  const char* search, unsigned* key)
{
    Viewing v{{*top, nullptr}, lines, top, link_y, link_x, *link_y, *link_x};
    for (bool first_drawing = true;; first_drawing = false) {
        put_help(file, offset, lines, v.page.top);
        if (first_drawing && search_line >= v.page.top && search_line <= v.page.top + page_lines - 1)
            highlight_search_text(search_line - v.page.top + first_row, search);
        select_on_drawing(v);
        Turn turn = Turn::stay;
        while (turn == Turn::stay) {
            if (lines > page_lines)
                update_scroll_bar(1, 79, 22, v.page.top, lines - page_lines);
            *key = read_key(v.page.selected, v.click);
            turn = on_key(v, *key);
        }
        if (turn == Turn::close)
            return nullptr;
        if (turn == Turn::redraw)
            continue;
        // Every level costs memory: the nesting is bounded.
        if (help_levels >= max_help_levels) {
            error_panel("not enough free memory");
            remember_moved(v, 0);
            continue;
        }
        return help_copy(v.leave_with, __LINE__);
    }
}
