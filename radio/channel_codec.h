// One channel between its row in the channel table and its record in the
// radio, at calc_addr. Both need the radio connection open; each record
// transfer is tried twice.
#pragma once
#include "radio/block.h"

struct RadioReport;

// Replaces row number with the radio's channel when the record is in use and
// valid; an empty record leaves the row alone. 1 on success, 0 after
// "Read Operation Failed; Channel %d" or "Invalid Data; Channel %d".
int read_channel(int number, RadioReport& report);
// Writes the record of row number, verified; in page cycles the next row's
// too when its record fills the rest of the page. The number of records
// written on success, 0 after "Write Operation Failed; Channel %d".
int write_channel(int number, RadioReport& report, WriteCycle cycle);
