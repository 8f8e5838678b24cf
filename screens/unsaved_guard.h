// The guard in front of every command that would discard the channel table.
#pragma once

// 1 when the channel table may be discarded (blank, saved, or the user said
// yes), 0 when the user wants to keep it. A yes leaves is_saved alone: what
// replaces the table sets it.
int are_you_sure_dialog();
