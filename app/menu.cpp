/*
 * Runs the menu bar and its drop-downs from constant tables, then carries out the entry chosen.
 * menu_system leads: dialog_menu_bar takes a title from run_bar or from the given item and opens
 * drop-downs until an entry is chosen or the menus are left, and carry_out turns the resulting
 * number into a call. Numbers from 10 up are commands, while Esc, Left and Right come back as
 * negative ones, so one int carries both. The chosen drop-down is closed and the key hints are
 * restored before a command runs.
 */
#include "app/menu.h"

#include <iterator>

#include "app/options.h"
#include "app/run_app.h"
#include "app/tcuamenu.h"
#include "channel/channel.h"
#include "help/viewer.h"
#include "screens/file_commands.h"
#include "screens/radio_menu.h"
#include "tui/draw.h"
#include "tui/key_hints.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/window.h"

namespace {

constexpr int bar_row = 0;

// What the entries return: tens by drop-down, in entry order.
enum command {
    // Values start at 10, clear of the 0 that separators carry and of the negative results for
    // Esc, Left and Right. dialog_menu_bar tells them apart by value alone, so a new entry needs a
    // positive number of its own.
    new_command = 10,
    open_command,
    save_command,
    save_as_command,
    exit_command,
    read_command = 20,
    write_command,
    power_command,
    printer_port_command = 30,
    lcd_display_command,
    protect_command,
    help_on_help_command = 40,
    contents_command,
    index_command,
};

// The order here is the index used throughout: bar_drop_downs follows it, and items 1 to 4 of
// dialog_menu_bar are these positions plus one.
constexpr Menu menu_bar[] = {
    {bar_row, 2, "|F|ile", "", key_alt_f, 0, 0, "File management commands."},
    {bar_row, 8, "|R|adio", "", key_alt_r, 0, 0, "Radio interface commands."},
    {bar_row, 15, "|O|ptions", "", key_alt_o, 0, 0, "Set defaults for the ARV software package."},
    {bar_row, 24, "|H|elp", "", key_alt_h, 0, 0, "Access online help."},
};
constexpr int bar_count = int(std::size(menu_bar));

constexpr Menu file_menu[] = {
    {2, 2, "|N|ew", "", key_alt_n, 0, new_command, "Create a new channel table."},
    {3, 2, "|O|pen...", "<F3>", key_alt_o, key_f3, open_command, "Locate and open a channel table."},
    {4, 2, "|S|ave", "<F2>", key_alt_s, key_f2, save_command, "Save the current channel table."},
    {5, 2, "Save |a|s...", "", key_alt_a, 0, save_as_command, "Save the current channel table under a new name."},
    {6, 2, "", "", 0, 0, 0, ""},
    {7, 2, "E|x|it", "<ALT-X>", key_alt_x, key_alt_x, exit_command, "Exit the ARV software package and return to DOS."},
};

constexpr Menu radio_menu[] = {
    {2, 8, "|R|ead", "", key_alt_r, 0, read_command, "Read all channels from the radio into the channel table."},
    {3, 8, "|W|rite", "", key_alt_w, 0, write_command, "Write all channels from the channel table to the radio."},
    {4, 8, "", "", 0, 0, 0, ""},
    {5, 8, "|P|ower", "", key_alt_p, 0, power_command, "Display number of channels in the radio."},
};

// Keys need to differ only within one table, since dialog_selector is handed a single drop-down:
// Alt-P is Printer Port here and Power in radio_menu.
constexpr Menu options_menu[] = {
    {2, 15, "|P|rinter Port...", "", key_alt_p, 0, printer_port_command,
     "Specify the printer port that the UDL-4 is connected to."},
    {3, 15, "|L|CD Display...", "", key_alt_l, 0, lcd_display_command,
     "Specify channel or frequency display for the radio."},
    {4, 15, "P|r|otect...", "", key_alt_r, 0, protect_command,
     "Specify whether protection should be enabled or disabled."},
};

constexpr Menu help_menu[] = {
    {2, 24, "|H|elp on Help", "", key_alt_h, 0, help_on_help_command, "Explain the online help system."},
    {3, 24, "|T|able of Contents", "", key_alt_t, 0, contents_command,
     "Show the table of contents for the online help."},
    {4, 24, "|I|ndex", "", key_alt_i, 0, index_command, "Show the index for the online help."},
};

struct drop_down {
    const Menu* menu;
    int count;
    int y, x;    // window corner
    int height;  // window rows
    int width;   // of an entry; the window is 4 columns wider
    const char* help_prefix;
};

template <int N>
constexpr drop_down make_drop_down(const Menu (&menu)[N], int y, int x, int height, int width, const char* help_prefix)
{
    return {menu, N, y, x, height, width, help_prefix};
}

// Height is the number of entries, separators included, plus two border rows: 6 + 2 = 8 here. The
// corner's x is the entries' column less 2. An added entry needs a greater height, while the count
// follows from the array.
constexpr drop_down file_drop_down = make_drop_down(file_menu, 1, 0, 8, 12, "FILE_MENU");
constexpr drop_down radio_drop_down = make_drop_down(radio_menu, 1, 6, 6, 11, "RADIO_MENU");
constexpr drop_down options_drop_down = make_drop_down(options_menu, 1, 13, 5, 15, "OPTION_MENU");
constexpr drop_down help_drop_down = make_drop_down(help_menu, 1, 22, 5, 17, "HELP_MENU");

// With off_click, a press off the drop-down gives menu_clicked_off and the
// press; without, it closes the menus as Esc does.
int run_drop_down(const drop_down& d, pc::MouseEvent* off_click)
{
    Window w = create_menu(d.y, d.x, d.height, d.width, d.menu, d.count);
    const int result = off_click ? dialog_selector(d.menu, d.count, d.width, d.help_prefix, *off_click)
                                 : dialog_selector(d.menu, d.count, d.width, d.help_prefix);
    remove_window(w);
    return result;
}

// The drop-down of each bar entry, in bar order.
constexpr const drop_down* bar_drop_downs[bar_count] = {&file_drop_down, &radio_drop_down, &options_drop_down,
                                                        &help_drop_down};

// The bar entry the event is on, -1 for none.
int bar_entry_at(const pc::MouseEvent& event)
{
    for (int i = 0; i < bar_count; ++i)
        if (menu_item_hit(menu_bar[i], text_length(menu_bar[i].text), event))
            return i;
    return -1;
}

void select_bar_entry(int entry)
{
    const Menu& e = menu_bar[entry];
    select_menu_item(e.y, e.x, text_length(e.text));
}

void put_bar_entry(int entry)
{
    const Menu& e = menu_bar[entry];
    put_menu_item(e.y, e.x, text_length(e.text), e.text, "");
}

int wrap_entry(int entry, int step)
{
    // Adding bar_count keeps the sum from going negative, where % would give a negative index.
    // Left from File gives (0 - 1 + 4) % 4 = 3, which is Help.
    return (entry + step + bar_count) % bar_count;
}

// The bar's own key loop: the bar entry whose menu is to open, or -1 for Esc.
// The bar's help chapter is "MENU".
int run_bar()
{
    int entry = 0;
    field_click click;
    for (;;) {
        const Menu& e = menu_bar[entry];
        select_bar_entry(entry);
        put_menu_status_line(e.status_line);
        unsigned key = my_getch_or_click_at(e.y, e.x, click);
        // The highlight comes off before the key is acted on, so each way out of the loop leaves
        // the bar plain; a turn that stays draws it again at the top.
        put_bar_entry(entry);
        switch (key) {
        case key_esc: return -1;
        case key_mouse:
            // A press ends the loop either way: on a title it gives that entry, elsewhere -1,
            // which leaves the menus as Esc does. Other mouse events go round again.
            if (is_press(click.event))
                return bar_entry_at(click.event);
            break;
        case key_f1: help_system("MENU"); break;
        case key_enter:
        case key_down:
        case key_grey_down: return entry;
        case key_left:
        case key_grey_left: entry = wrap_entry(entry, -1); break;
        case key_right:
        case key_grey_right: entry = wrap_entry(entry, 1); break;
        default:
            // A plain letter counts as its Alt key, because key1 holds Alt keys: O becomes Alt-O
            // and opens Options, entry 2. A key that matches no title leaves the entry as it was.
            if (my_isalpha(key))
                key = toalt(key);
            for (int i = 0; i < bar_count; ++i)
                if (menu_bar[i].key1 == key)
                    return i;
        }
    }
}

// Only Exit gives 0. The -1 of menus left without a choice falls to default and gives 1, so the
// main window goes on.
int carry_out(int result, bool keep_backups)
{
    switch (result) {
    case new_command:
        // The file name and the window title stay: a new table keeps its name.
        if (are_you_sure_dialog())
            new_channel_list();
        break;
    case open_command: open_file(nullptr); break;
    case save_command: save_file(); break;
    case save_as_command: saveas_file(); break;
    // Nothing is asked here: the 0 travels through menu_system to run_app, which calls
    // are_you_sure_dialog before it leaves its loop.
    case exit_command: return 0;
    case read_command: screen_read_all(); break;
    case write_command: screen_write_all(keep_backups); break;
    case power_command: information(); break;
    case printer_port_command: printer_port_panel(); break;
    case lcd_display_command: lcd_display_panel(); break;
    case protect_command: write_protect_panel(); break;
    case help_on_help_command: help_system("VELA^*"); break;
    case contents_command: help_system("*"); break;
    case index_command: help_system("INDEX"); break;
    default: break;
    }
    return 1;
}

}  // namespace

int dialog_file_menu()
{
    return run_drop_down(file_drop_down, nullptr);
}

int dialog_radio_menu()
{
    return run_drop_down(radio_drop_down, nullptr);
}

int dialog_options_menu()
{
    return run_drop_down(options_drop_down, nullptr);
}

int dialog_help_menu()
{
    return run_drop_down(help_drop_down, nullptr);
}

unsigned menu_bar_key_at(const pc::MouseEvent& event)
{
    const int entry = bar_entry_at(event);
    // An Alt key lets run_app treat the click as if it were typed: a press on Options gives
    // key_alt_o, which run_command turns into item 3.
    return entry < 0 ? 0 : menu_bar[entry].key1;
}

int dialog_menu_bar(int item)
{
    // Items count from 1 and entries from 0, so item 3 is entry 2, Options. The check below stops
    // the -1 of run_bar and an item past 4 before the tables are indexed.
    int entry = item == 0 ? run_bar() : item - 1;
    if (entry < 0 || entry >= bar_count)
        return -1;
    for (;;) {
        select_bar_entry(entry);
        pc::MouseEvent off_click;
        const int result = run_drop_down(*bar_drop_downs[entry], &off_click);
        put_bar_entry(entry);
        switch (result) {
        case -1: return -1;
        case menu_clicked_off: {
            // Another title opens its menu; the open one's, or anywhere else, closes.
            const int clicked = bar_entry_at(off_click);
            if (clicked < 0 || clicked == entry)
                return -1;
            entry = clicked;
            break;
        }
        // Changing the entry and going round opens the neighbour's drop-down at once, without a
        // return to the bar's own loop.
        case -2: entry = wrap_entry(entry, -1); break;
        case -3: entry = wrap_entry(entry, 1); break;
        default: return result;
        }
    }
}

int menu_system(int item, bool keep_backups, TableUse* use)
{
    screen_element* hints = save_key_hints();
    const int result = dialog_menu_bar(item);
    // The hints come back before carry_out because a command may put its own on that row, as the
    // option panels do, and those save and restore what they find there.
    restore_key_hints(hints);
    // Set from the choice before the command runs, so it tells what was asked for, not whether a
    // file was really loaded or saved. Leaving without a choice counts as edits.
    if (use)
        *use = result == open_command                                ? TableUse::loads
               : result == save_command || result == save_as_command ? TableUse::saves
                                                                     : TableUse::edits;
    return carry_out(result, keep_backups);
}
