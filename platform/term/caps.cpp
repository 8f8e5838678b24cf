#include "platform/term/caps.h"

#include <algorithm>

#include <curses.h>
#include <term.h>

namespace pc::term {

std::string terminfo_string(const char* name)
{
    char* s = tigetstr(name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): (char*)-1 is how terminfo says "not a string capability"
    return s && s != reinterpret_cast<char*>(-1) ? s : "";
}

TerminalCaps read_caps(int fd)
{
    TerminalCaps caps;
    TERMINAL* before = cur_term;
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK)
        return caps;  // setupterm leaves cur_term alone when it fails
    caps.known = true;
    caps.addressable = !terminfo_string("cup").empty();
    // tigetnum gives -1 or -2 when there is no number; both become 0.
    caps.colours = std::max(tigetnum("colors"), 0);
    caps.clear = terminfo_string("clear");
    del_curterm(cur_term);
    set_curterm(before);
    return caps;
}

}  // namespace pc::term
