// Module MENU: the program's menu bar on row 0, its four drop-downs, and the
// commands they lead to.
#pragma once
#include "channel/history.h"
#include "platform/bios/mouse.h"

// Each runs its drop-down from the first entry and closes it again: the
// chosen entry's value (10 to 42), -1 for Esc, -2 for Left, -3 for Right.
int dialog_file_menu();
int dialog_radio_menu();
int dialog_options_menu();
int dialog_help_menu();

// The key of the bar entry the event is on (Alt-F for File ...), 0 for none.
unsigned menu_bar_key_at(const pc::MouseEvent& event);

// item 0 starts on the bar at File; 1 to 4 opens File, Radio, Options or
// Help at once. The chosen entry's value, or -1 when left with Esc or a
// click off the menus. A click on another bar entry opens its menu, one on
// the open menu's entry closes the menus.
int dialog_menu_bar(int item);

// Runs the menus, puts row 24 back, then carries out the choice. 0 when Exit
// was chosen, else 1. keep_backups as run_chanprog takes it; use, when
// given, learns whether the choice loads or saves the table.
int menu_system(int item, bool keep_backups, TableUse* use = nullptr);
