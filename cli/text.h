// Small text helpers of chanprog-cli's output.
#pragma once
#include <string>
#include <string_view>

namespace cli {

// text without the spaces and tabs before and after it, as the screen's
// centred status lines, a row's padded columns and CSV fields have them.
std::string trimmed(std::string_view text);
// The same, as a view into text.
std::string_view trimmed_view(std::string_view text);

}  // namespace cli
