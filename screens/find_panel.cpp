/*
 * Runs a small dialog that edits the caller's buffer in place. The field is entered again after
 * each key that ends it until that key is Enter or Esc, and then the hint row, the field and the
 * dialog are taken down.
 */
#include "screens/find_panel.h"

#include <iterator>

#include "help/viewer.h"
#include "screens/checked_field.h"
#include "screens/field_checks.h"
#include "tui/dialog.h"
#include "tui/key_hints.h"
#include "tui/keys.h"
#include "tui/string.h"

namespace {

constexpr unsigned find_keys[] = {key_f1, key_enter, key_esc};
constexpr char find_key_hints[] = " |F1| Help  |Enter| Find  |Esc| Cancel";
// Checked against no offset, which every valid frequency fits.
constexpr char no_offset[] = " 00.0000";

}  // namespace

int find_panel(char* frequency)
{
    Dialog d = create_dialog(6, 20, 5, 30, "FIND FREQUENCY", find_keys, int(std::size(find_keys)));
    put_dialog(d, 2, 2, "Frequency:");
    String field = create_string(d, 2, 14, 8, frequency, 8, nullptr, nullptr);
    // The old hints must be saved before the row is overwritten, or nothing is left to restore.
    screen_element* saved_hints = save_key_hints();
    put_marked_row(help_row, find_key_hints);
    unsigned key;
    for (;;) {
        key = dialog_checked_string(field, 0, validate_frequency, frequency, no_offset);
        if (key == key_enter || key == key_esc)
            break;
        if (key == key_f1)
            help_system("EDITING");
    }
    restore_key_hints(saved_hints);
    remove_string(field);
    remove_dialog(d);
    return key == key_enter ? 1 : 0;
}
