// Raw writes to the terminal, outside curses.
#pragma once
#include <string_view>

namespace pc::term {

// Writes all of bytes, going on after interruptions; a terminal that has
// gone away takes the rest unsaid.
void write_all(int fd, std::string_view bytes);

}  // namespace pc::term
