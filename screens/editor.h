// The channel editor: the modal dialog over one channel's values, and the
// main window's Enter on a channel.
#pragma once
#include <cstdint>

// Edits channel number (0 to 199) and on OK stores a newly formatted row and
// marks the table unsaved, changed or not. Non-zero when the row was stored,
// 0 when the user cancelled.
int edit_channel(int number);

// The dialog over the values of a split row: the two 9-byte texts are edited
// in place, the selectors are written back. Each text is checked as its field
// is left, so OK never takes an invalid one. 1 for OK, 0 for Cancel.
int channel_panel(int number, char* frequency, std::int16_t* frequency_select, char* offset,
                  std::int16_t* offset_select, std::int16_t* ctcss_select, std::int16_t* tone_select);
