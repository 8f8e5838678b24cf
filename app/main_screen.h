// The parts of the main screen that stay for the whole run.
#pragma once
#include "channel/option_settings.h"
#include "platform/dos/file.h"

void display_menu_bar();
void display_status_line();
void heading();
// Reads the printer port from ARV.CFG and draws the STATUS box; its values
// are redrawn by update_status (screens/status.h).
void status();
// The printer port that the first line of the open ARV.CFG names, into
// printer_port; a line that names none leaves it. Closes cfg.
void read_printer_port(dos::File* cfg);
