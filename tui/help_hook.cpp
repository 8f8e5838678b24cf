#include "tui/help_hook.h"

Help_function help_function = nullptr;

void open_help(const char* link)
{
    if (help_function)
        help_function(link);
}
