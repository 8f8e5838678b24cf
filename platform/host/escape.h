// Outside text (a file name, a setting, a field of a file) in a message on
// the standard error or output. Printed raw, a name holding ESC or a C1
// control would drive the user's terminal: retitle it, clear it, move its
// cursor.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// bytes with every byte below 20h, 7Fh and every byte that is not part of a
// valid UTF-8 character escaped as in C: \a \b \t \n \v \f \r, \e for ESC,
// \xhh (two lower-case hex digits) for the rest, and a backslash as \\.
// The C1 controls U+0080 to U+009F count as not valid: each of their two
// bytes is escaped. Any other valid UTF-8 character stays as it is.
std::string escaped(std::string_view bytes);

// The length of the printable UTF-8 character that s begins with (of two
// to four bytes), 0 when it begins with none: overlong forms, surrogates,
// code points beyond U+10FFFF, a sequence cut short, and the C1 controls
// all give 0.
std::size_t character_length(std::string_view s);

}  // namespace pc
