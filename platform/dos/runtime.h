// The C runtime's console, wait and speaker functions of the original system.
#pragma once
#include <string_view>

namespace pc {

// Shows the screen, then waits.
void delay(unsigned ms);
void sound(unsigned hz);
void nosound();
// Clears the console: every cell blank in attribute 07h, cursor home.
void clrscr();
// Plain text on the console's standard output.
void console_write(std::string_view text);
// Plain text on the standard error, as it stands.
void console_error(std::string_view text);

}  // namespace pc
