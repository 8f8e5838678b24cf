// The radio commands of the Radio menu. Each opens the radio connection on
// the selected printer port, reads and checks the information block, does
// its work channel by channel and closes the connection; a failure is told
// once, to the command's report, by the code that found it.
#pragma once
#include <cstdint>

#include "radio/block.h"

struct RadioReport;

// Reads every channel of the radio into the channel table, after the
// report's replace_table, and takes the radio's two settings into the options.
void read_all(RadioReport& report);
// Writes the channel table and the two options into the radio, then
// restarts the radio. Refused by range_error when the table holds more
// channels than the radio.
void write_all(RadioReport& report, WriteCycle cycle);
// Writes a whole EEPROM image into the radio, a 16-byte page a unit, every
// byte read back, the report's before_write first; then restarts the radio.
// 1 when all of it was written.
int restore_all(const std::uint8_t* image, RadioReport& report, WriteCycle cycle);
// Powers the radio off and on, so that it starts with its new memory, with
// "       Resetting Radio ...       " as the status. The connection is open
// and XWR off.
void restart_radio(RadioReport& report);
// The power-up command's connection: init, 5 seconds more for the radio to
// settle, XWR on. The port is open.
void power_up();
// 1 after the capacity warning when a row from max_channel on is in use,
// else 0.
int range_error(RadioReport& report);
