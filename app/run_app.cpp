#include "app/run_app.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "app/menu.h"
#include "app/table_keys.h"
#include "channel/channel.h"
#include "channel/history.h"
#include "files/file.h"
#include "files/table_file.h"
#include "help/viewer.h"
#include "platform/dos/fnsplit.h"
#include "screens/blank.h"
#include "screens/editor.h"
#include "screens/file_commands.h"
#include "tui/dialog.h"
#include "tui/keys.h"
#include "tui/list.h"
#include "tui/mouse.h"
#include "tui/text_case.h"

int channel_start = 1;
int channel_select = 1;

namespace {

constexpr unsigned command_keys[] = {key_f1,    key_enter, key_del, key_f10, key_alt_f, key_alt_r,
                                     key_alt_o, key_alt_h, key_f3,  key_f2,  key_alt_x};
constexpr char column_header[] = " Channel \xB3 Frequency \xB3  Offset  \xB3 CTCSS \xB3 Tone  ";
constexpr int list_width = channel_row_length + 2;

// The command keys first, in their order, then the table's edits.
constexpr auto main_keys = [] {
    std::array<unsigned, std::size(command_keys) + std::size(table_keys)> keys{};
    std::copy(std::begin(command_keys), std::end(command_keys), keys.begin());
    std::copy(std::begin(table_keys), std::end(table_keys), keys.begin() + std::size(command_keys));
    return keys;
}();

// Carries out one command key; true when it asks to leave. use learns
// whether the command loads or saves the table.
bool run_command(unsigned key, bool keep_backups, ChannelClipboard& clipboard, TableUse& use)
{
    switch (key) {
    case key_enter: edit_channel(channel_select - 1); return false;
    case key_del: blank_channel(channel_select - 1); return false;
    case key_alt_x: return true;
    case key_f3:
        use = TableUse::loads;
        open_file(nullptr);
        return false;
    case key_f2:
        use = TableUse::saves;
        save_file();
        return false;
    // Exit in the File menu asks to leave, whichever key opened the menus.
    case key_f10: return menu_system(0, keep_backups, &use) == 0;
    case key_alt_f: return menu_system(1, keep_backups, &use) == 0;
    case key_alt_r: return menu_system(2, keep_backups, &use) == 0;
    case key_alt_o: return menu_system(3, keep_backups, &use) == 0;
    case key_alt_h: return menu_system(4, keep_backups, &use) == 0;
    case key_f1: help_system(""); return false;
    default: run_table_key(key, clipboard); return false;
    }
}

// One key of the main window, with the history following what it did to
// the table; true when it asks to leave.
bool run_key(unsigned key, bool keep_backups, TableEditing& editing)
{
    if (run_history_key(key, editing.history))
        return false;
    const TableRows before = table_copy();
    const std::int16_t saved_before = is_saved;
    TableUse use = TableUse::edits;
    const bool leave = run_command(key, keep_backups, editing.clipboard, use);
    follow_command(editing.history, before, saved_before, use);
    return leave;
}

}  // namespace

bool given_a_csv_file = false;

void run_app(const char* file, bool keep_backups)
{
    Dialog panel = create_dialog(1, 1, 12, 50, filename, main_keys.data(), int(main_keys.size()));
    put_dialog(panel, 1, 1, column_header);
    List channel_handle = create_list(panel, 2, 1, main_list_rows, list_width, channel_list, channel_count,
                                      &channel_start, &channel_select, nullptr);
    if (file) {
        open_file(file);
        const std::string ext = dos::fnsplit(file).ext;
        given_a_csv_file = not_an_arv_file && ext.size() == 4 && begins_ignoring_case(ext.c_str(), ".csv");
    }

    // The clipboard and the history last for the run; a table loaded above
    // starts with no steps.
    TableEditing editing;
    start_history(editing.history);
    bool is_done = false;
    while (!is_done) {
        unsigned key_pressed = dialog_list(channel_handle);
        // Of the clicks off the list, those on the menu bar are its keys.
        if (key_pressed == key_mouse)
            key_pressed = menu_bar_key_at(channel_handle->click.event);
        is_done = run_key(key_pressed, keep_backups, editing) && are_you_sure_dialog();
    }
    remove_list(channel_handle);
    remove_dialog(panel);
}
