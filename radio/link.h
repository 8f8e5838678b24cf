// The printer port around one radio command: selected, checked and claimed
// before any line moves, handed back at the end.
#pragma once

struct RadioReport;

// set_port, then takes the port. 1 when its lines may be driven; 0 after
// report was told why not (no port fitted, or the port's own reason),
// with no register touched.
int open_port(RadioReport& report);
// Hands back the port that open_port took.
void close_port();
