// The progress dialog of the read and write commands: a status line, the
// percentage of channels complete and a bar of 34 cells.
#pragma once
#include "radio/info_block.h"
#include "tui/dialog.h"

// Opens the dialog titled title (no critical keys) with the cursor hidden,
// the empty bar, "  0%" and "Initialization and Power Up ...".
Dialog open_progress(const char* title);
// After channel i (from 0) of count has succeeded.
void show_progress(Dialog panel, int i, int count = max_channel);
