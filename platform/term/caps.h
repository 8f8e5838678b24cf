// What the terminfo entry of $TERM says about the terminal, read before
// the full-screen phase starts.
#pragma once
#include <string>

namespace pc::term {

struct TerminalCaps {
    bool known = false;        // terminfo has an entry for $TERM
    bool addressable = false;  // it can put the cursor anywhere
    int colours = 0;           // 0 when it has none
    std::string clear;         // clears the screen and homes the cursor
};

TerminalCaps read_caps(int fd);

// A string capability of the current terminal; empty when it has none.
std::string terminfo_string(const char* name);

}  // namespace pc::term
