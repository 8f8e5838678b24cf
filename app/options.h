// The option panels of the Options menu. Each runs to its end and applies
// the choice on OK; Cancel changes nothing.
#pragma once

// printer_port, also stored in ARV.CFG (the user's own once installed).
void printer_port_panel();
// lcd_display and write_protect travel with the table files and the radio,
// so these leave ARV.CFG and is_saved alone.
void lcd_display_panel();
void write_protect_panel();
