// The guard in front of every command that would discard the channel table.
#pragma once

// 1 when the channel table may be discarded (blank, saved, or the user said
// yes, which counts as saved from then on), 0 when the user wants to keep it.
int are_you_sure_dialog();
