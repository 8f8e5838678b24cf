/*
 * Gives the three shared options their storage, each starting at 1.
 */
#include "channel/option_settings.h"

int printer_port = 1;
int lcd_display = 1;
int write_protect = 1;
