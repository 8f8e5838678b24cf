#include "screens/radio_menu.h"

#include "radio/info_block.h"
#include "radio/link.h"
#include "radio/port_lines.h"
#include "radio/radio_commands.h"
#include "screens/screen_report.h"
#include "tui/button.h"
#include "tui/init.h"
#include "tui/keys.h"

void information()
{
    static const unsigned keys[] = {key_esc};
    Dialog panel = create_dialog(8, 20, 6, 38, "POWER UP", keys, 1);
    my_setcursor(0x2000);
    put_dialog(panel, 1, 3, "Initialization and Power Up ...");
    // Only its message goes through the report: Power has no progress.
    ScreenReport report(false);
    if (open_port(report)) {
        power_up();
        if (parse_info_block(report)) {
            printf_dialog(panel, 1, 3, "  This radio has %d channels.  ", max_channel);
            Button ok = create_button(panel, 3, 13, "OK|<ENTER>|");
            // A press off the button does nothing; any key it ends on closes.
            unsigned key;
            do
                key = dialog_button(ok);
            while (key == key_mouse);
            remove_button(ok);
        }
        xwr_off();
        close_port();
    }
    remove_dialog(panel);
}
