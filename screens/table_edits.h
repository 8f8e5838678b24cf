// The main window's table edits that ask or refuse first: a paste over a
// channel in use, an insert while channel 199 is in use, a remove, a find.
#pragma once
#include "channel/clipboard.h"

// Pastes the clipboard into channel number, after "Replace Channel %3.3d?"
// when that channel is in use.
void paste_over_channel(const ChannelClipboard& clipboard, int number);

// Inserts a blank channel at number, or says "Channel 199 Is In Use".
void insert_blank_channel(int number);

// Removes channel number after the question Del asks of a channel in use.
void remove_asked_channel(int number);

// Asks for a frequency and finds the next channel after number that holds
// it: that channel, or number when the panel was left with Esc or after
// "Frequency Not Found".
int find_channel(int number);
