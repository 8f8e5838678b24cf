// Small text helpers of chanprog-cli's output.
#pragma once
#include <string>
#include <string_view>

namespace cli {

// text without the spaces before and after it, as the screen's centred
// status lines and a row's padded columns have them.
std::string trimmed(std::string_view text);

}  // namespace cli
