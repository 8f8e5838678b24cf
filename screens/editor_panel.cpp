/*
 * Runs the modal dialog over one channel's values. channel_panel sets up a Panel on the caller's
 * texts, then alternates run_field, which lets one field work until a key ends it, with dispatch,
 * which turns that key into the next field. Fields are numbered from 1 in focus order, which
 * leaves 0 to mean that the dialog is done. The last key tells OK from Cancel.
 */
#include <cstdio>
#include <iterator>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "help/viewer.h"
#include "screens/checked_field.h"
#include "screens/editor.h"
#include "screens/field_checks.h"
#include "tui/key_hints.h"
#include "tui/button.h"
#include "tui/help_hook.h"
#include "tui/keys.h"
#include "tui/list.h"
#include "tui/mouse.h"
#include "tui/radio.h"
#include "tui/string.h"

namespace {

// Each of these keys has its own case in dispatch; a key added here without one would just keep
// the focus where it is.
constexpr unsigned panel_keys[] = {key_f1,    key_enter, key_esc,   key_tab,   key_shift_tab,
                                   key_alt_f, key_alt_o, key_alt_n, key_alt_t, key_alt_s};
constexpr Radio ctcss_buttons[] = {{1, 1, "|N|one"}, {2, 1, "|T|one"}, {3, 1, "Tone / Tone |S|quelch"}};
constexpr int tone_rows = 4;

// Fields in focus order.
enum { frequency_field = 1, offset_field, ctcss_field, tone_field, ok_field, cancel_field, help_field };

// A push button. Its index in choices is its field number less ok_field, so the order here must
// match the enum.
struct choice {
    const char* label;
    int row;
    unsigned press_key;  // what pressing the button stands for
};
constexpr choice choices[] = {{"OK|<ENTER>|", 2, key_enter}, {"Cancel|<ESC>|", 4, key_esc}, {"Help|<F1>|", 6, key_f1}};

// frequency and offset point at the caller's own texts. ctcss, tone_start and tone are handed to
// the controls by address, so a Panel must not move or be copied while its dialog is open.
struct Panel {
    char* frequency;
    char* offset;
    int ctcss;
    int tone_start;
    int tone;
    Dialog dialog;
    String frequency_string;
    String offset_string;
    Radioset ctcss_set;
    List tones;
    Button buttons[std::size(choices)];
};

unsigned run_field(Panel& p, int field)
{
    switch (field) {
    // The keys that leave a numeric field without a check: Esc, F1 and its own Alt key.
    case frequency_field:
        // Leaving unchecked lets no bad text through to OK: F1 and Alt+F lead back to this same
        // field, and Esc cancels the dialog.
        return dialog_checked_string(p.frequency_string, key_alt_f, validate_frequency, p.frequency, p.offset);
    case offset_field: return dialog_checked_string(p.offset_string, key_alt_o, validate_offset, p.frequency, p.offset);
    case ctcss_field: return dialog_radioset(p.ctcss_set);
    case tone_field: return dialog_list(p.tones);
    // Help is field 7 and OK field 5, so 7 - 5 = 2 picks the third button, whose press counts as
    // F1.
    default: return dialog_button(p.buttons[field - ok_field], choices[field - ok_field].press_key);
    }
}

field_click& click_of(const Panel& p, int field)
{
    switch (field) {
    case frequency_field: return p.frequency_string->click;
    case offset_field: return p.offset_string->click;
    case ctcss_field: return p.ctcss_set->click;
    case tone_field: return p.tones->click;
    default: return p.buttons[field - ok_field]->click;
    }
}

bool field_hit(const Panel& p, int field, const pc::MouseEvent& e)
{
    switch (field) {
    case frequency_field: return string_hit(p.frequency_string, e);
    case offset_field: return string_hit(p.offset_string, e);
    case ctcss_field: return radioset_hit(p.ctcss_set, e);
    case tone_field: return list_hit(p.tones, e);
    default: return button_hit(p.buttons[field - ok_field], e);
    }
}

// The field a press is on gets the focus with it; elsewhere nothing.
int clicked_field(const Panel& p, int field)
{
    // Places are counted from 0 here and fields from 1: offset_field goes in as 1, and a result of
    // 1 comes back as field 2. For the same reason help_field, 7, is also the number of places.
    return frequency_field + focus_clicked_place(
                                 field - frequency_field, help_field,
                                 [&](int i) -> field_click& { return click_of(p, frequency_field + i); },
                                 [&](int i, const pc::MouseEvent& e) { return field_hit(p, frequency_field + i, e); });
}

// The field that runs after key; 0 when the dialog is done.
int dispatch(Panel& p, int field, unsigned key)
{
    switch (key) {
    case key_enter:
    // Enter comes out of a numeric field only after its text has passed the check; Esc comes out
    // without one.
    case key_esc: return 0;
    case key_tab: return field == help_field ? frequency_field : field + 1;
    case key_shift_tab: return field == frequency_field ? help_field : field - 1;
    case key_alt_f: return frequency_field;
    case key_alt_o: return offset_field;
    // ctcss counts the radio buttons from 1, so the three Alt keys select None, Tone or Tone /
    // Tone Squelch before the set gets the focus.
    case key_alt_n: p.ctcss = 1; return ctcss_field;
    case key_alt_t: p.ctcss = 2; return ctcss_field;
    case key_alt_s: p.ctcss = 3; return ctcss_field;
    // The arrows cycle through the three buttons.
    case key_up:
    case key_grey_up:
    case key_left:
    // Cancel, 6, goes back to OK, 5, and OK wraps round to Help, 7.
    case key_grey_left: return field <= ok_field ? help_field : field - 1;
    case key_right:
    case key_grey_right:
    case key_down:
    case key_grey_down: return field == help_field ? ok_field : field + 1;
    // Help changes no value, and the same field runs again afterwards.
    case key_f1: open_help_pushed(p.buttons[help_field - ok_field], "CHANNEL_EDIT", help_system); return field;
    case key_mouse: return clicked_field(p, field);
    default: return field;
    }
}

void open_panel(Panel& p, int number)
{
    char title[32];
    std::snprintf(title, sizeof title, "Channel Number: %3.3d", number);
    Dialog d = p.dialog = create_dialog(14, 14, 9, 51, title, panel_keys, int(std::size(panel_keys)));
    put_dialog(d, 1, 1, "|F|requency:");
    put_dialog(d, 2, 1, "|O|ffset:");
    put_dialog(d, 4, 1, "CTCSS:");
    p.frequency_string = create_string(d, 1, 12, 8, p.frequency, 8, nullptr, nullptr);
    p.offset_string = create_string(d, 2, 12, 8, p.offset, 8, nullptr, nullptr);
    p.ctcss_set = create_radioset(d, 5, 3, 3, 23, ctcss_buttons, int(std::size(ctcss_buttons)), &p.ctcss);
    p.tones = create_list(d, 4, 28, tone_rows, 7, tone_list, tone_count, &p.tone_start, &p.tone, nullptr);
    for (std::size_t i = 0; i < std::size(choices); ++i)
        p.buttons[i] = create_button(d, choices[i].row, 37, choices[i].label);
}

// The controls go before the dialog they were created in.
void close_panel(Panel& p)
{
    for (Button b : p.buttons)
        remove_button(b);
    remove_list(p.tones);
    remove_radioset(p.ctcss_set);
    remove_string(p.offset_string);
    remove_string(p.frequency_string);
    remove_dialog(p.dialog);
}

// The selector of a final text's last two digits; every valid text ends in
// a step pair, 5 stands for any other.
std::int16_t final_select(const char* text)
{
    // In "200.0000" the last two digits start at index 6, after three digits, the point and two
    // decimals.
    const std::int16_t select = step_select(text + 6);
    return select ? select : 5;
}

}  // namespace

// With four visible rows, tone 10 makes the list start at 10 - 3 = 7 and show 7 to 10; tones 1 to
// 4 start it at 1.
int channel_panel(int number, char* frequency, std::int16_t* frequency_select, char* offset,
                  std::int16_t* offset_select, std::int16_t* ctcss_select, std::int16_t* tone_select)
{
    // The list opens with the selected tone on its last visible line.
    Panel p{frequency,
            offset,
            *ctcss_select,
            *tone_select <= tone_rows ? 1 : *tone_select - (tone_rows - 1),
            *tone_select,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            {}};
    open_panel(p, number);
    // The row is saved before the field hints overwrite it and put back once the loop is over.
    screen_element* saved_hints = save_key_hints();
    put_marked_row(help_row, field_key_hints);

    int field = frequency_field;
    unsigned key;
    do {
        key = run_field(p, field);
        field = dispatch(p, field, key);
    } while (field != 0);

    restore_key_hints(saved_hints);
    close_panel(p);
    *ctcss_select = std::int16_t(p.ctcss);
    *tone_select = std::int16_t(p.tone);
    *frequency_select = final_select(frequency);
    *offset_select = final_select(offset);
    // Only Enter and Esc end the loop, so any key but Enter here means Cancel. The texts and
    // selectors have been changed by then in both cases, and a caller that gets 0 has to discard
    // them.
    return key == key_enter ? 1 : 0;
}
