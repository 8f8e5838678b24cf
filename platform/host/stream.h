// Whether a standard stream goes to a terminal, for output that redraws
// its line there and writes whole lines elsewhere.
#pragma once
#include <cstdio>

namespace pc {

bool is_terminal(std::FILE* stream);

}  // namespace pc
