// One channel between its row in the channel table and its block in the
// radio, at calc_addr. Both need the radio connection open; each block
// transfer is tried twice.
#pragma once

// Replaces row number with the radio's channel when the block is in use and
// valid; an empty block leaves the row alone. 1 on success, 0 after
// "Read Operation Failed; Channel %d" or "Invalid Data; Channel %d".
int read_channel(int number);
// Writes the block of row number, verified. 1 on success, 0 after
// "Write Operation Failed; Channel %d".
int write_channel(int number);
