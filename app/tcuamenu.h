// Module TCUAMENU: drop-down menus. An entry's text marks its hot-key letter
// between bars ("|N|ew"); an empty text makes the entry a separator line.
#pragma once
#include "platform/bios/mouse.h"
#include "tui/window.h"

struct menu_handle {
    int y;                // screen row of the entry
    int x;                // screen column of its first character
    const char* text;     // "" for a separator
    const char* hot_key;  // shortcut shown right-aligned, "" for none
    unsigned key1;        // keys that choose the entry; 0 for none
    unsigned key2;
    int return_value;         // what choosing the entry returns
    const char* status_line;  // the hint on row 24 while highlighted
};
using Menu = menu_handle;

// Entries take width + 2 cells, from x - 1.
void select_menu_item(int y, int x, int width);
void put_menu_item(int y, int x, int width, const char* text, const char* hot_key);
// Whether the event is on those cells of an entry (never on a separator).
bool menu_item_hit(const Menu& entry, int width, const pc::MouseEvent& event);

// The framed, shadowed window of a drop-down, height rows by width + 4
// columns at (y, x), with its entries drawn. Close it with remove_window.
Window create_menu(int y, int x, int height, int width, const Menu* menu, int count);

// The row of the key hints and the menus' status texts.

// The key hint " F1 Help \xB3 " followed by text, on row 24.
void put_menu_status_line(const char* text);

// Runs an open drop-down from its first entry: the chosen entry's
// return_value, -1 for Esc, -2 for Left, -3 for Right. A click on an entry
// chooses it, one off the drop-down closes the menus as Esc does.
int dialog_selector(const Menu* menu, int count, int width, const char* help_prefix);
// The same, but a press off the drop-down gives menu_clicked_off, the press
// in off_click, so that the bar can open the menu clicked.
constexpr int menu_clicked_off = -4;
int dialog_selector(const Menu* menu, int count, int width, const char* help_prefix, pc::MouseEvent& off_click);
