// Looking a frequency up in the channel table.
#pragma once

// The first channel after number (0 to 199), going on from 000 after 199 and
// ending with number itself, whose frequency text is frequency (the 8
// characters of a canonical text); -1 when none holds it.
int find_frequency(const char* frequency, int number);
