// How a command that writes the radio ends: what it did, or how far it got
// and where the radio's memory from before it is kept.
#pragma once
#include <string>

namespace cli {

// 1 when the last radio command did all its units.
bool completed();
// Reports the last writing command by outcome: done says what it did; the
// exit status.
int finish_write(const std::string& done);

}  // namespace cli
