// Letter case as the DOS C runtime folds it: only a to z and A to Z have a
// case; code page 437 bytes above 7Fh, and every other byte, stay as they
// are, whatever the host's locale.
#pragma once

namespace dos {

char toupper(char c);

// The C runtime's strupr: text in upper case, in place, as DOS keeps names.
char* strupr(char* text);

}  // namespace dos
