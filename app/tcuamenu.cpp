#include "app/tcuamenu.h"

#include <cstdio>
#include <string>

#include "help/viewer.h"
#include "tui/key_hints.h"
#include "tui/draw.h"
#include "tui/keys.h"
#include "tui/mouse.h"

namespace {

constexpr int status_limit = 127;

bool is_separator(const Menu& entry)
{
    return entry.text[0] == '\0';
}

// The next entry in direction step (+1 or -1), round the ends, over one separator.
int step_entry(const Menu* menu, int count, int current, int step)
{
    // Adding count avoids a negative remainder at the top. In the File menu, with 6 entries, Up
    // from Exit (5) meets the separator at 4 and goes on to 3; Up from New (0) wraps to 5.
    current = (current + step + count) % count;
    if (is_separator(menu[current]))
        current = (current + step + count) % count;
    return current;
}

// The first entry that key chooses, or -1. A key field of 0 means none, so
// a zero code (Ctrl-Break leaves one in the BIOS buffer) chooses nothing.
int chosen_by(const Menu* menu, int count, unsigned key)
{
    // Plain letters count as their Alt keys, so N chooses the same entry as Alt-N.
    if (my_isalpha(key))
        key = toalt(key);
    if (key == 0)
        return -1;
    for (int i = 0; i < count; ++i)
        if (menu[i].key1 == key || menu[i].key2 == key)
            return i;
    return -1;
}

// The link of the chapter, "%" and the entry's text without its bars, such
// as "FILE_MENU%Open...".
void show_entry_help(const char* help_prefix, const char* text)
{
    std::string link = std::string(help_prefix) + "%";
    for (const char* p = text; *p; ++p)
        if (*p != '|')
            link += *p;
    help_system(link.c_str());
}

}  // namespace

void select_menu_item(int y, int x, int width)
{
    // Recolours the entry with one extra cell on either side and writes no text, so the entry must
    // already be on screen.
    put_area(y, x - 1, 1, width + 2, 2, 0, color_data.menu_highlight_color);
}

bool menu_item_hit(const Menu& entry, int width, const pc::MouseEvent& event)
{
    return !is_separator(entry) && clicked_in(event, entry.y, entry.x - 1, 1, width + 2);
}

void put_menu_item(int y, int x, int width, const char* text, const char* hot_key)
{
    put_area(y, x - 1, 1, width + 2, 2, 0, color_data.menu_text_color);
    put_text(y, x, text, color_data.menu_text_color, color_data.menu_bold_color);
    if (hot_key && hot_key[0])
        put_text(y, x + width - text_length(hot_key), hot_key, color_data.menu_bold_color, color_data.menu_bold_color);
}

Window create_menu(int y, int x, int height, int width, const Menu* menu, int count)
{
    Window w = create_window(y, x, height, width + 4, color_data.menu_border_color, 0, color_data.menu_text_color, "",
                             0, 1, 1, 0, 1);
    for (int i = 0; i < count; ++i) {
        const Menu& e = menu[i];
        if (!is_separator(e)) {
            put_menu_item(e.y, e.x, width, e.text, e.hot_key);
            continue;
        }
        put_char(e.y, x, 0xC3, color_data.menu_border_color);
        put_area(e.y, x + 1, 1, width + 2, 1, 0xC4, 0);
        put_char(e.y, x + width + 3, 0xB4, color_data.menu_border_color);
    }
    return w;
}

void put_menu_status_line(const char* text)
{
    char line[status_limit + 1];
    // Text beyond 127 characters is cut off. The row reads bars as highlight marks, so a status
    // text should hold them only in pairs.
    std::snprintf(line, sizeof line, " |F1| Help \xB3 %s", text);
    put_marked_row(help_row, line);
}

// help_prefix names the menu's help chapter; F1 opens it at the entry's text.
int dialog_selector(const Menu* menu, int count, int width, const char* help_prefix)
{
    pc::MouseEvent off_click;
    const int result = dialog_selector(menu, count, width, help_prefix, off_click);
    return result == menu_clicked_off ? -1 : result;
}

int dialog_selector(const Menu* menu, int count, int width, const char* help_prefix, pc::MouseEvent& off_click)
{
    int current = 0;
    field_click click;
    for (;;) {
        const Menu& e = menu[current];
        select_menu_item(e.y, e.x, width);
        put_menu_status_line(e.status_line);
        const unsigned key = my_getch_or_click_at(e.y, e.x, click);
        put_menu_item(e.y, e.x, width, e.text, e.hot_key);
        switch (key) {
        case key_esc: return -1;
        case key_enter: return e.return_value;
        case key_f1: show_entry_help(help_prefix, e.text); break;
        case key_up:
        case key_grey_up: current = step_entry(menu, count, current, -1); break;
        case key_down:
        case key_grey_down: current = step_entry(menu, count, current, 1); break;
        case key_left:
        case key_grey_left: return -2;
        case key_right:
        case key_grey_right: return -3;
        case key_mouse:
            if (!is_press(click.event))
                break;
            for (int i = 0; i < count; ++i)
                if (menu_item_hit(menu[i], width, click.event))
                    return menu[i].return_value;
            if (!clicked_in(click.event, menu[0].y - 1, menu[0].x - 2, count + 2, width + 4)) {
                off_click = click.event;
                return menu_clicked_off;
            }
            break;
        default:
            if (const int chosen = chosen_by(menu, count, key); chosen >= 0)
                return menu[chosen].return_value;
        }
    }
}
