#include "app/run_app.h"

#include "tui/keys.h"

void run_app(const char* /*file*/)
{
    while (my_getch() != key_alt_x) {
    }
}
