// Module MISC: Help for the panels of this library. The help viewer sits
// above the library, so the application hands it over at start-up.
#pragma once
#include "tui/button.h"

using Help_function = void (*)(const char* link);

// The viewer the panels open on F1; null until the application sets it.
extern Help_function help_function;

// Opens help at link; nothing while no viewer has been handed over.
void open_help(const char* link);

// Help at link from viewer, with the panel's Help button pushed meanwhile.
void open_help_pushed(Button help_button, const char* link, Help_function viewer = open_help);
