// The terminal's input modes while the program has it. Every way the
// terminal is given back (the end, a stop, a fatal signal) turns them off.
#pragma once
#include <string_view>

namespace pc::term {

// Bracketed paste: pasted text comes between markers, so that it can be
// told from typed keys. xterm's modifyOtherKeys level 2: Ctrl-H, Ctrl-I,
// Ctrl-M and the like are told from Backspace, Tab and Enter. Then the
// question whether the terminal has the kitty keyboard protocol; a
// terminal without it ignores the question and gives no answer.
inline constexpr std::string_view input_modes_on = "\x1b[?2004h\x1b[>4;2m\x1b[?u";
// Sent when the terminal answers: the kitty protocol's disambiguated keys,
// pushed on its stack of modes.
inline constexpr std::string_view kitty_keys_on = "\x1b[>1u";
// The kitty modes popped (a terminal without them ignores it), the
// modifyOtherKeys level of the terminal's own settings, bracketed paste off.
inline constexpr std::string_view input_modes_off = "\x1b[<u\x1b[>4m\x1b[?2004l";
// xterm's mouse reports of presses, releases and the wheel (1000) in the
// SGR form (1006), which names the released button and has no limit on
// the cells. Not sent at all when the user wants the terminal's own
// selection instead (CHANPROG_MOUSE=off).
inline constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view mouse_off = "\x1b[?1000l\x1b[?1006l";

}  // namespace pc::term
