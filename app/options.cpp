/*
 * Describes the three option panels as constants and applies what they return. run_option_panel
 * shows a description and, on OK, stores the choice through its setting pointer; the STATUS box is
 * then redrawn to match. The printer port alone is also written to ARV.CFG, in the form that
 * read_printer_port reads at the next start.
 */
#include "app/options.h"

#include "app/options_panel.h"
#include "app/settings.h"
#include "platform/dos/file.h"
#include "platform/dos/own_files.h"
#include "platform/dos/safe_save.h"
#include "screens/status.h"
#include "tui/keys.h"

namespace {

template <int R, int K>
constexpr option_panel make_panel(int* setting, int y, int x, int height, const char* title, const char* prompt,
                                  int prompt_x, int set_x, int set_height, int set_width, const Radio (&radio)[R],
                                  int button_row, const char* help_chapter, const unsigned (&keys)[K])
{
    // run_option_panel takes the keys after the first five as choices in button order, so three
    // buttons need 5 + 3 = 8 keys. A list of the wrong length stops the build.
    static_assert(K == option_common_keys + R, "one choice key per radio button");
    // The fixed 35 is the panel width and the fixed 3 the row of the radio set, shared by the
    // three panels.
    return {setting, y,          x,         height, 35, title,      prompt,       prompt_x, 3,
            set_x,   set_height, set_width, radio,  R,  button_row, help_chapter, keys,     K};
}

constexpr Radio port_radio[] = {
    {1, 1, "Printer Port |1| (LPT1)"},
    {2, 1, "Printer Port |2| (LPT2)"},
    {3, 1, "Printer Port |3| (LPT3)"},
};
constexpr unsigned port_keys[] = {key_enter,     key_esc,          key_f1,           key_tab,
                                  key_shift_tab, alt_digit_key(1), alt_digit_key(2), alt_digit_key(3)};

constexpr Radio display_radio[] = {
    {1, 1, "|C|hannel Display"},
    {2, 1, "|F|requency Display"},
};
constexpr unsigned display_keys[] = {key_enter, key_esc, key_f1, key_tab, key_shift_tab, key_alt_c, key_alt_f};

constexpr Radio protect_radio[] = {
    {1, 1, "|Y|es"},
    {2, 1, "|N|o"},
};
constexpr unsigned protect_keys[] = {key_enter, key_esc, key_f1, key_tab, key_shift_tab, key_alt_y, key_alt_n};

// The third radio button costs one row: set height 3, buttons on row 7 and panel height 10,
// against 2, 6 and 9 in the other two panels.
constexpr option_panel port_panel =
    make_panel(&printer_port, 7, 22, 10, "PRINTER PORT", "Select the UDL-4 printer port:", 2, 5, 3, 8, port_radio, 7,
               "PRINTER_PORT", port_keys);
constexpr option_panel display_panel =
    make_panel(&lcd_display, 8, 22, 9, "LCD DISPLAY", "Select LCD display option:", 4, 7, 2, 21, display_radio, 6,
               "LCD_DISPLAY", display_keys);
constexpr option_panel protect_panel = make_panel(&write_protect, 8, 22, 9, "PROTECT", "Select protect option:", 6, 14,
                                                  2, 7, protect_radio, 6, "PROTECT", protect_keys);

// Replacing the whole file keeps it to its one line; a write that fails
// leaves the old file as it was. Either way the port holds for this run.
void write_printer_port()
{
    const std::string path = dos::settings_file(default_dir("ARV.CFG"), dos::Access::write);
    dos::File* cfg = dos::fopen_replacement(path.c_str(), "wt");
    if (!cfg)
        return;
    // A value other than 2 or 3 is written as LPT1. The text before the digit must stay equal to
    // the prefix in read_printer_port, or the stored port is ignored at the next start.
    const char* port = printer_port == 3 ? "LPT3" : printer_port == 2 ? "LPT2" : "LPT1";
    dos::fprintf(cfg, "Default Printer Port: %s\n", port);
    dos::fclose(cfg);
}

}  // namespace

void printer_port_panel()
{
    if (!run_option_panel(port_panel))
        return;
    write_printer_port();
    update_status();
}

void lcd_display_panel()
{
    if (run_option_panel(display_panel))
        update_status();
}

void write_protect_panel()
{
    if (run_option_panel(protect_panel))
        update_status();
}
