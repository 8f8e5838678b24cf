/*
 * Opens and closes modal panels, saving in each handle the cursor, help line and critical keys
 * found on opening. Because remove_dialog puts those back, nested dialogs must be removed in
 * reverse order. dialog_level tells the outermost dialog from nested ones.
 */
#include "tui/dialog.h"

#include <cstdlib>

#include "platform/bios/video.h"
#include "tui/assert.h"
#include "tui/keys.h"

int dialog_level = 0;
int insert_status = 1;
int default_insert_mode = 1;

unsigned edit_cursor()
{
    const _video_data& v = video_data[video_adapter];
    return insert_status ? v.insert_cursor : v.overtype_cursor;
}

Dialog create_dialog(int y, int x, int height, int width, const char* title, const unsigned* key_list, int key_count)
{
    auto* d = static_cast<Dialog>(tcua_alloc(sizeof(dialog_handle), tcua_banner, "DIALOG", __LINE__));
    d->cursor_y = my_wherey();
    d->cursor_x = my_wherex();
    d->cursor_type = my_getcursor();
    d->win = create_window(y, x, height, width, color_data.menu_border_color, color_data.menu_highlight_color,
                           color_data.menu_text_color, title, 1, 3, exploding_boxes ? 2 : 1, 0, 1);
    // A nested dialog keeps the mode the user is typing in.
    if (dialog_level == 0)
        insert_status = default_insert_mode;
    ++dialog_level;
    my_setcursor(edit_cursor());
    d->save_line = is_help_line ? get_screen(help_row, 0, 1, screen_columns) : nullptr;
    d->save_critical_key_list = critical_key_list;
    d->save_critical_key_count = critical_key_count;
    set_critical_key_list(key_list, key_count);
    return d;
}

void remove_dialog(Dialog dialog)
{
    if (!dialog)
        return;
    --dialog_level;
    // Back in an outer dialog, a visible cursor takes the shape of the current mode, which may
    // have changed since the shape was saved.
    if (dialog_level != 0)
        my_setcursor(dialog->cursor_type == pc::cursor_hidden ? pc::cursor_hidden : edit_cursor());
    else
        my_setcursor(dialog->cursor_type);
    remove_window(dialog->win);
    // Must precede the two restores: it acts on this dialog's list, not the saved one.
    clear_critical_key_list();
    critical_key_list = dialog->save_critical_key_list;
    critical_key_count = dialog->save_critical_key_count;
    // Null when the dialog saved no help line: nothing is put back.
    put_screen(dialog->save_line, help_row, 0, 1, screen_columns);
    std::free(dialog->save_line);
    my_gotoyx(dialog->cursor_y, dialog->cursor_x);
    std::free(dialog);
}
