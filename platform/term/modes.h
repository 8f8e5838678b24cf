// The terminal's input modes while the program has it. Every way the
// terminal is given back (the end, a stop, a fatal signal) turns them off.
#pragma once
#include <string_view>

namespace pc::term {

// Bracketed paste: pasted text comes between markers, so that it can be
// told from typed keys.
inline constexpr std::string_view input_modes_on = "\x1b[?2004h";
inline constexpr std::string_view input_modes_off = "\x1b[?2004l";

}  // namespace pc::term
