/*
 * Draws the fixed parts of the main screen at absolute rows and columns: menu bar, key hints,
 * title box and STATUS box. run_chanprog calls each once, after clearing the screen and before
 * run_app opens the list. The stored printer port is read before the STATUS values are drawn, so
 * that they show it.
 */
#include "app/main_screen.h"

#include <cstring>

#include "app/settings.h"
#include "app/tcuamenu.h"
#include "platform/dos/file.h"
#include "platform/dos/own_files.h"
#include "screens/status.h"
#include "tui/key_hints.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/window.h"

void display_menu_bar()
{
    // The spacing puts the titles at columns 2, 8, 15 and 24, the x values of menu_bar in
    // app/menu.cpp. The two must change together, or highlights and clicks miss the titles.
    put_marked_row(0, "  |F|ile  |R|adio  |O|ptions  |H|elp");
}

void display_status_line()
{
    put_marked_row(help_row, " |F1| Help  |F2| Save  |F3| Open  |Del| Blank Channel  |\x11\xC4\xD9| Edit  "
                             "|Alt-X| Exit  |F10| Menu");
}

void heading()
{
    const unsigned char h = color_data.menu_highlight_color;
    remove_window(create_window(15, 17, 8, 44, h, 0, h, "", 0, 2, 1, 1, 0));
    // The box covers rows 15 to 22 and columns 17 to 60, so these four characters sit one row and
    // one column inside its corners.
    put_char(16, 18, 9, h);
    put_char(16, 59, 9, h);
    put_char(21, 18, 9, h);
    put_char(21, 59, 9, h);
    put_text(16, 26, "EEPROM Programmer Software", h, 0);
    put_text(17, 27, "For EEPROM Writer UDL-4", h, 0);
    put_text(19, 27, "Version 1.00 (HX 460 series,", h, 0);
    put_text(20, 27, " , 570 series ALL Range )", h, 0);
}

void read_printer_port(dos::File* cfg)
{
    char line[80];
    const char prefix[] = "Default Printer Port: LPT";
    constexpr std::size_t prefix_length = sizeof prefix - 1;
    if (dos::fgets(line, sizeof line, cfg) && std::strncmp(line, prefix, prefix_length) == 0) {
        // The prefix is 25 characters long, so line[25] is the digit of "LPT2". If nothing follows
        // the prefix, the newline or ending zero stands there and selects port 1.
        switch (line[prefix_length]) {
        case '2': printer_port = 2; break;
        case '3': printer_port = 3; break;
        default: printer_port = 1; break;
        }
    }
    dos::fclose(cfg);
}

void status()
{
    const std::string path = dos::settings_file(default_dir("ARV.CFG"), dos::Access::read);
    // Without the file printer_port keeps the value it had. read_printer_port closes what is
    // opened here.
    if (dos::File* cfg = dos::fopen(path.c_str(), "rt"))
        read_printer_port(cfg);
    remove_window(create_window(5, 55, 5, 24, color_data.menu_border_color, 0, color_data.menu_text_color, "STATUS", 1,
                                1, 1, 1, 0));
    put_text(6, 56, "Printer Port: ", color_data.menu_text_color, color_data.menu_bold_color);
    put_text(7, 56, "LCD Display: ", color_data.menu_text_color, color_data.menu_bold_color);
    put_text(8, 56, "Protect: ", color_data.menu_text_color, color_data.menu_bold_color);
    update_status();
}
