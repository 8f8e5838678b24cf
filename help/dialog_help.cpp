/*
 * Shows one chapter page and handles its keys until the user goes back or chooses a link. The
 * outer loop draws the page and selects a link near a remembered place; the inner loop reads keys
 * until one needs a redraw or names a link to open. A selection is carried over a redraw as row
 * and column, and is looked up again among the links of the new drawing. The caller gets the top
 * line and link position through pointers, which lets it come back to the same place.
 */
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
#include "tui/stdpanel/error.h"
#include "tui/stdpanel/filehelp.h"
#include "tui/window.h"

namespace {

// The 21 lines fill rows 2 to 22.
constexpr int page_lines = 21;
constexpr int first_row = 2;
constexpr int last_column = 78;

struct Page {
    int top;               // the chapter line on row 2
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
unsigned read_key(const link_node* link)
{
    // A link with no cell on the page is not marked, but it stays selected, so Enter still opens
    // it.
    if (!link || shown_width(*link) <= 0) {
        my_setcursor(pc::cursor_hidden);
        return my_getch();
    }
    const int w = shown_width(*link);
    // The cells are saved before the highlight goes over them and put back after the key, so each
    // call leaves the page unmarked and the selection can move without a redraw.
    screen_element* cells = get_screen(link->y, link->x, 1, w);
    put_area(link->y, link->x, 1, w, 2, 0, color_data.help_highlight_color);
    my_setcursor(edit_cursor());
    const unsigned key = my_getch_at(link->y, link->x);
    put_screen(cells, link->y, link->x, 1, w);
    std::free(cells);
    return key;
}

// Row 0 and column 0 stand for no selected link; text starts at row 2, so no link lies there.
void store_position(const Page& page, int* top, int* link_y, int* link_x)
{
    *link_y = page.selected ? page.selected->y : 0;
    *link_x = page.selected ? page.selected->x : 0;
    *top = page.top;
}

// Where the selected link is after the text moved by rows.
void remember_moved(const Page& page, int rows, int& y, int& x)
{
    // After Down the text has moved up, so rows is -1 and a link on row 10 is looked for on row 9.
    y = page.selected ? page.selected->y + rows : 0;
    x = page.selected ? page.selected->x : 0;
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

}  // namespace

History hfile_history = {0, 0, nullptr};

// Returns the link to open, or null after Esc or Backspace; *key holds the last key read here
// either way.
char* dialog_help(const char* file, long offset, int lines, int* top, int* link_y, int* link_x, int search_line,
                  const char* search, unsigned* key)
{
    char search_text[81] = "";
    char search_link[82];
    // Holds the longest name, the two characters "^*" and the final zero.
    char file_link[file_name_size + 2];
    int remembered_y = *link_y, remembered_x = *link_x;
    Page page{*top, nullptr};
    bool first_drawing = true;
    int scrolled = 0;  // +1 after Down, -1 after Up
    for (;;) {
        put_help(file, offset, lines, page.top);
        if (first_drawing && search_line >= page.top && search_line <= page.top + page_lines - 1)
            highlight_search_text(search_line - page.top + first_row, search);
        first_drawing = false;
        // The page scrolls when no further link was found that way or none was selected, so the
        // new row may bring one. If it does not, the old link is looked for at its moved place.
        if (scrolled && start_link) {
            const link_node* near = scrolled > 0 ? find_link_node_below(remembered_y, remembered_x)
                                                 : find_link_node_above(remembered_y, remembered_x);
            if (near) {
                remembered_y = near->y;
                remembered_x = near->x;
            }
        }
        scrolled = 0;
        page.selected = position_link_node(remembered_y, remembered_x);
        // PgUp, PgDn, Home and End remember no place, so they must start from 0, 0 and not from
        // one left by an earlier drawing.
        remembered_y = remembered_x = 0;

        const char* leave_with = nullptr;  // the link to open next
        bool redraw = false;
        while (!leave_with && !redraw) {
            if (lines > page_lines)
                update_scroll_bar(1, 79, 22, page.top, lines - page_lines);
            *key = read_key(page.selected);
            link_node* const selected = page.selected;
            switch (*key) {
            case key_esc:
            case key_backspace:
                store_position(page, top, link_y, link_x);
                return nullptr;
            case key_enter:
                if (selected) {
                    store_position(page, top, link_y, link_x);
                    leave_with = selected->target;
                }
                break;
            case key_f1:
            case key_f2:
            case key_f3:
                if (selected)
                    store_position(page, top, link_y, link_x);
                leave_with = *key == key_f1 ? "VELA^*" : *key == key_f2 ? "*" : "INDEX";
                break;
            case key_tab:
            case key_right:
                if (selected)
                    page.selected = selected->next ? selected->next : start_link;
                break;
            case key_shift_tab:
            case key_left:
                if (selected)
                    page.selected = selected->prev ? selected->prev : end_link;
                break;
            case key_down:
                // Down goes to a link below first and scrolls only when there is none. With 50
                // lines the last scroll is from top 28 to 29, which puts the final line on the
                // bottom row.
                if (link_node* below = selected ? find_link_node_below(selected->y, selected->x) : nullptr) {
                    page.selected = below;
                } else if (page.top + page_lines + 1 <= lines) {
                    ++page.top;
                    remember_moved(page, -1, remembered_y, remembered_x);
                    scrolled = 1;
                    redraw = true;
                }
                break;
            case key_up:
                if (link_node* above = selected ? find_link_node_above(selected->y, selected->x) : nullptr) {
                    page.selected = above;
                } else if (page.top > 0) {
                    --page.top;
                    remember_moved(page, 1, remembered_y, remembered_x);
                    scrolled = -1;
                    redraw = true;
                }
                break;
            case key_pgdn:
            case key_pgup:
            case key_home:
            case key_end:
                // A chapter that fits on one page ignores these keys; with 10 lines last_top would
                // be -11.
                if (lines > page_lines) {
                    const int last_top = lines - page_lines;
                    // With 50 lines and top 15, PgDn would reach 36 and is held at 29, so the last
                    // page is a full one.
                    page.top = *key == key_pgdn  ? std::min(page.top + page_lines, last_top)
                               : *key == key_pgup ? std::max(page.top - page_lines, 0)
                               : *key == key_home ? 0
                                                  : last_top;
                    redraw = true;
                }
                break;
            case key_f6:
                store_position(page, top, link_y, link_x);
                // Esc in the prompt leaves leave_with null, and the loop goes on with the same
                // page.
                if (hsearch_panel(search_text) != key_esc) {
                    // The link is a percent sign and the text: "tone" becomes "%tone".
                    std::snprintf(search_link, sizeof search_link, "%%%s", search_text);
                    leave_with = search_link;
                }
                break;
            case key_f7:
                store_position(page, top, link_y, link_x);
                if (choose_help_file(file_link, sizeof file_link))
                    leave_with = file_link;
                break;
            default:
                // A quick key only selects its link, and Enter must follow to open it. The key is
                // upper-cased first, so either letter case works.
                if (my_isprint(*key))
                    if (link_node* quick = quick_key_link_node(dos::toupper(toasc(*key))))
                        page.selected = quick;
                break;
            }
        }
        if (redraw)
            continue;
        // Every level costs memory: the nesting is bounded.
        if (help_levels >= max_help_levels) {
            error_panel("not enough free memory");
            // The chosen link is dropped and the page drawn again; moving by 0 rows keeps the same
            // link selected.
            remember_moved(page, 0, remembered_y, remembered_x);
            continue;
        }
        // leave_with may point into this call's own arrays, which end with it, so the bare pointer
        // must not be returned.
        return help_copy(leave_with, __LINE__);
    }
}
