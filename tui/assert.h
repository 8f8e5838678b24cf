// Module MISC: the library assertion, the one way out when the heap is
// exhausted, and the allocation every module makes at its assertion sites.
// The allocation and the assertion's text need no screen (target tcua_heap,
// which the model below the screens links); tcua_assertfail itself is the
// program's: the screen library's shows its panel first, chanprog-cli's
// only the text.
#pragma once
#include <cstddef>
#include <string>

constexpr const char* tcua_banner = "TESSARO SAA/CUA Library";
constexpr const char* stdpanel_banner = "Standard Panel Library";
constexpr const char* help_banner = "Help System";

// Non-zero: the assertion panel and the error panels beep.
extern int beep_errors;

// The status the program ends with.
constexpr int tcua_assert_status = 3;

// Shows "Unrecoverable Error" with the banner, the module name (lower case,
// after its last backslash) and the line, then ends the program with
// tcua_assert_status.
[[noreturn]] void tcua_assertfail(const char* banner, const char* module, int line);

// n bytes from the heap (release with std::free); when none are left the
// assertion is raised with the caller's banner, module and line.
void* tcua_alloc(std::size_t n, const char* banner, const char* module, int line);

// The module path in lower case, from its last separator on.
std::string tcua_module_name(const char* module);
// The assertion's two lines as plain text, for the console.
std::string tcua_assert_text(const char* banner, const std::string& name, int line);
