// The main window's keys that edit the table as a whole: copy, cut, paste,
// insert, remove, move and find, and undo and redo over them all.
#pragma once
#include "channel/clipboard.h"
#include "channel/history.h"
#include "tui/keys.h"

// What they keep for the whole run.
struct TableEditing {
    ChannelClipboard clipboard;
    TableHistory history;
};

inline constexpr unsigned key_ctrl_c = ctrl_letter_key('C');
inline constexpr unsigned key_ctrl_x = ctrl_letter_key('X');
inline constexpr unsigned key_ctrl_v = ctrl_letter_key('V');
inline constexpr unsigned key_ctrl_f = ctrl_letter_key('F');
inline constexpr unsigned key_ctrl_z = ctrl_letter_key('Z');
inline constexpr unsigned key_ctrl_y = ctrl_letter_key('Y');

// The keys, after the main window's own.
inline constexpr unsigned table_keys[] = {key_ctrl_c,  key_ctrl_ins,  key_ctrl_x, key_ctrl_v, key_ins,   key_ctrl_del,
                                          key_ctrl_up, key_ctrl_down, key_ctrl_f, key_ctrl_z, key_ctrl_y};

// Ctrl-Z and Ctrl-Y: a step back or forth in history. False for any other key.
bool run_history_key(unsigned key, TableHistory& history);

// Carries out key on the channel under the selection, moving the selection
// as the key says. False when key is none of the table's edits.
bool run_table_key(unsigned key, ChannelClipboard& clipboard);
