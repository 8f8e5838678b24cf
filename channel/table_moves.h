// Channels moved within the table: a row keeps its values and takes the
// number of the place it moves to. Each marks the table unsaved when a row
// changed.
#pragma once

// Moves channel number and every channel below it down by one and blanks
// number. False, with nothing moved, while channel 199 is in use.
bool insert_channel(int number);

// Moves every channel below number up by one over it; 199 becomes blank.
void remove_channel(int number);

// Swaps channels a and b (0 to 199).
void swap_channels(int a, int b);
