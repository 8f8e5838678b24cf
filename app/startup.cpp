#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_line.h"
#include "app/main_screen.h"
#include "app/run_app.h"
#include "app/settings.h"
#include "channel/channel.h"
#include "files/recovery.h"
#include "help/help_file.h"
#include "help/viewer.h"
#include "platform/dos/critical.h"
#include "platform/dos/runtime.h"
#include "platform/pc/machine.h"
#include "tui/draw.h"
#include "tui/help_hook.h"
#include "tui/init.h"
#include "tui/stdpanel/error.h"
#include "tui/window.h"

namespace {

// A name too long for help_file is one the host cannot open either: no help
// file then, rather than one of a name cut short.
void set_help_file(const char* name)
{
    std::snprintf(help_file, sizeof help_file, "%s", std::strlen(name) < sizeof help_file ? name : "");
}

}  // namespace

void run_chanprog(int argc, char** argv, const char* folder, bool keep_backups)
{
    program_dir = folder;
    set_help_file(default_dir("ZEDIVIRE.HLP"));
    help_function = help_system;
    new_channel_list();
    pc::machine().on_hangup = save_recovery_file;
    init_tcua(2, 0);
    exploding_boxes = 0;
    dos::harderr(cerror_panel);

    screen_element* save_screen = get_screen(0, 0, 25, 80);
    const int cursor_y = my_wherey();
    const int cursor_x = my_wherex();
    const unsigned cursor_type = my_getcursor();

    const unsigned char h = color_data.menu_highlight_color;
    clear_screen(0xB0, static_cast<unsigned char>((h & 0x07) * 16 + (h & 0x70) / 16));
    display_menu_bar();
    display_status_line();
    heading();
    status();
    run_app(read_command_line(argc, argv).file, keep_backups);

    put_screen(save_screen, 0, 0, 25, 80);
    std::free(save_screen);
    my_gotoyx(cursor_y, cursor_x);
    my_setcursor(cursor_type);
    pc::clrscr();
    pc::console_write("Thank-you for using Kavrel products!\n");
    // Said once the screen is the shell's again, so the panel kept its text.
    if (given_a_csv_file)
        std::fputs("chanprog: a CSV channel list becomes a table with: chanprog-cli convert LIST.csv TABLE.txt\n",
                   stderr);
}
