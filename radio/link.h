// The printer port around one radio command: selected, checked and claimed
// before any line moves, handed back at the end.
#pragma once
#include <string>

struct RadioReport;

// set_port, then takes the port. 1 when its lines may be driven; 0 after
// report was told why not (no port fitted, or the port's own reason),
// with no register touched. When the last write to the radio behind it did
// not finish, report.unfinished_write is told before anything else.
int open_port(RadioReport& report);
// Hands back the port that open_port took.
void close_port();
// The port open_port took, "LPT1" to "LPT3", and what stands behind it
// (PrinterPort::radio_name).
std::string open_port_name();
std::string open_radio_name();
// Between two commands: the next radio is on the selected port now
// (PrinterPort::next_radio).
void next_radio_on_port();
