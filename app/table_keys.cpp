#include "app/table_keys.h"

#include "app/run_app.h"
#include "channel/table_moves.h"
#include "screens/table_edits.h"
#include "tui/keys.h"

namespace {

// The selection goes to channel number and the list scrolls as little as it
// must to show it.
void select_channel(int number)
{
    channel_select = number + 1;
    if (channel_select < channel_start)
        channel_start = channel_select;
    else if (channel_select >= channel_start + main_list_rows)
        channel_start = channel_select - main_list_rows + 1;
}

}  // namespace

bool run_history_key(unsigned key, TableHistory& history)
{
    switch (key) {
    case key_ctrl_z: undo_change(history); return true;
    case key_ctrl_y: redo_change(history); return true;
    default: return false;
    }
}

bool run_table_key(unsigned key, ChannelClipboard& clipboard)
{
    const int number = channel_select - 1;
    switch (key) {
    case key_ctrl_c:
    case key_ctrl_ins: copy_channel(clipboard, number); return true;
    case key_ctrl_x: cut_channel(clipboard, number); return true;
    case key_ctrl_v: paste_over_channel(clipboard, number); return true;
    case key_ins:
        // Shift-Ins is Ins to the BIOS; only the shift flags tell it.
        if (my_shift_flags() & (shift_flag_left | shift_flag_right))
            paste_over_channel(clipboard, number);
        else
            insert_blank_channel(number);
        return true;
    case key_ctrl_del: remove_asked_channel(number); return true;
    case key_ctrl_up:
        if (number > 0) {
            swap_channels(number, number - 1);
            select_channel(number - 1);
        }
        return true;
    case key_ctrl_down:
        if (number < channel_count - 1) {
            swap_channels(number, number + 1);
            select_channel(number + 1);
        }
        return true;
    case key_ctrl_f: select_channel(find_channel(number)); return true;
    default: return false;
    }
}
