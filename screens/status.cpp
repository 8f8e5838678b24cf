/*
 * Turns three option numbers, counted from 1, into words at fixed places on the screen.
 */
#include "screens/status.h"

#include "channel/option_settings.h"
#include "tui/draw.h"
#include "tui/init.h"

void update_status()
{
    static const char* const ports[] = {"LPT1", "LPT2", "LPT3"};
    // Padded to nine cells, so the shorter word wipes the longer.
    static const char* const displays[] = {"Channel  ", "Frequency"};
    static const char* const protects[] = {"Yes", "No "};
    const unsigned char bold = color_data.menu_bold_color;
    // A number outside 1 to 3 shows question marks instead of indexing past the table.
    put_text(6, 70, printer_port >= 1 && printer_port <= 3 ? ports[printer_port - 1] : "???", bold, 0);
    put_text(7, 69, lcd_display >= 1 && lcd_display <= 2 ? displays[lcd_display - 1] : "???      ", bold, 0);
    put_text(8, 65, write_protect >= 1 && write_protect <= 2 ? protects[write_protect - 1] : "???", bold, 0);
}
