// Raw writes to a host file descriptor: the terminal outside curses, the
// standard error.
#pragma once
#include <string_view>

namespace pc {

// Writes all of bytes, going on after interruptions; a terminal that has
// gone away takes the rest unsaid.
void write_all(int fd, std::string_view bytes);

}  // namespace pc
