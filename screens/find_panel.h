// The panel that asks which frequency Ctrl-F looks for in the main window.
#pragma once

// Edits frequency (9 bytes) in the channel editor's frequency field, checked
// as the editor checks it. 1 with the canonical text there on Enter, 0 on Esc.
int find_panel(char* frequency);
