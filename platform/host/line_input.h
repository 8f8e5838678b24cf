// Lines typed or piped on a standard input, one answer at a time, for a
// program that asks between radio commands: a stop signal ends the wait
// for the next line as it ends a command.
#pragma once
#include <cstdio>
#include <string>

namespace pc {

enum class LineRead {
    line,     // a line came, its line end taken off
    end,      // the input ended, or cannot be read
    stopped,  // a stop signal came (pc::stop_signalled) before a whole line
};

// Reads the next line of in. in must be unbuffered (setvbuf _IONBF) before
// its first read, so that no byte beyond the line is taken from the host
// and nothing waits in a buffer while the host has nothing more to give.
// A last line without its line end counts as a line.
LineRead read_line(std::FILE* in, std::string& line);

}  // namespace pc
