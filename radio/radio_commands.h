// The radio commands of the Radio menu. Each opens the radio connection on
// the selected printer port, reads and checks the information block, does
// its work channel by channel and closes the connection; a failure is shown
// once, in the error panel, by the code that found it.
#pragma once
#include <cstdint>

// Reads every channel of the radio into the channel table, after the
// unsaved-table guard, and takes the radio's two settings into the options.
void read_all();
// Writes the channel table and the two options into the radio, then
// restarts the radio. Refused by range_error when the table holds more
// channels than the radio.
void write_all();
// Writes a whole EEPROM image into the radio, 16 bytes a unit, every byte
// read back, a backup first through radio_report; then restarts the radio.
// 1 when all of it was written.
int restore_all(const std::uint8_t* image);
// Powers the radio off and on, so that it starts with its new memory, with
// "       Resetting Radio ...       " as the status. The connection is open
// and XWR off.
void restart_radio();
// The power-up command's connection: init, 5 seconds more for the radio to
// settle, XWR on. The port is open.
void power_up();
// Powers the radio up and shows how many channels it has.
void information();
// 1 after the capacity warning when a row from max_channel on is in use,
// else 0.
int range_error();
