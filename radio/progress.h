// The progress dialog of the read and write commands: a status line, the
// percentage of channels complete and a bar of 34 cells.
#pragma once
#include "tui/dialog.h"

// Opens the dialog titled title (no critical keys) with the cursor hidden,
// the empty bar, "  0%" and "Initialization and Power Up ...".
Dialog open_progress(const char* title);
// After channel i (from 0) of max_channel has succeeded.
void show_progress(Dialog panel, int i);

enum class ChannelLoop {
    complete,   // every channel up to max_channel
    failed,     // a channel failed, after its message
    abandoned,  // a key came, and was consumed
};
// Runs channel(i) for i from 0 while i < max_channel, showing status (a
// format of the channel number) before and the progress after each. Stops
// at the first failure, or after a channel when a key is waiting.
ChannelLoop for_each_channel(Dialog panel, const char* status, int (*channel)(int number));
