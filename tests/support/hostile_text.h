// Outside text that would drive a terminal printed raw, and the check that
// a program's standard error holds none of it.
#pragma once
#include <string>

namespace fake {

// A name holding OSC (retitles the terminal), CSI both ways (clears it), a
// C1 control as UTF-8, invalid UTF-8 (lone continuation, overlong, 0xFF, a
// sequence cut short) and one letter of valid UTF-8.
inline const std::string hostile = "\x1b]0;X\a\x1b[2J\x9b"
                                   "2J\xc2\x9b"
                                   "2J\x80\xc0\xaf\xff\xe2\x82 caf\xc3\xa9";
// The same as every message shows it.
inline const std::string hostile_shown =
    "\\e]0;X\\a\\e[2J\\x9b2J\\xc2\\x9b2J\\x80\\xc0\\xaf\\xff\\xe2\\x82 caf\xc3\xa9";

// The first byte of text that is neither printable ASCII nor a line end,
// the one valid letter é of the hostile name aside; -1 when there is none.
inline long first_raw_byte(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\xc3\xa9") == 0) {
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c >= 0x7F)
            return long(i);
    }
    return -1;
}

}  // namespace fake
