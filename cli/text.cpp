/*
 * Trims by finding the first and last character to keep; trimmed copies that stretch, so its
 * result outlives the text, which a view does not.
 */
#include "cli/text.h"

namespace cli {

std::string trimmed(std::string_view text)
{
    return std::string(trimmed_view(text));
}

std::string_view trimmed_view(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace cli
