// The program's channel clipboard: one channel's values, kept for the whole
// run whatever table is opened meanwhile.
#pragma once
#include "channel/channel.h"

struct ChannelClipboard {
    bool holds = false;                  // something was copied
    char row[channel_row_length + 1]{};  // the copied row, blank or in use
};

void copy_channel(ChannelClipboard& clipboard, int number);

// Copies channel number, then blanks it.
void cut_channel(ChannelClipboard& clipboard, int number);

// Puts the copied channel into channel number under that number. False when
// nothing has been copied yet or the row already reads so; otherwise the
// table is unsaved.
bool paste_channel(const ChannelClipboard& clipboard, int number);
