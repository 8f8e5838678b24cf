/*
 * Reaches the help viewer through function pointers, keeping the given button pushed until the
 * viewer returns.
 */
#include "tui/help_hook.h"

Help_function help_function = nullptr;

void open_help(const char* link)
{
    if (help_function)
        help_function(link);
}

void open_help_pushed(Button help_button, const char* link, Help_function viewer)
{
    push_button(help_button);
    viewer(link);
    pull_button(help_button);
}
