// Reading the head of a text file in DOS text mode: a carriage return before
// a line feed is dropped.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace pc {

// At most max characters after the conversion; nullopt when the file cannot
// be opened.
std::optional<std::string> read_text(const char* path, std::size_t max);

}  // namespace pc
