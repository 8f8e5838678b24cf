// CSV readers over text held in memory, for the tests of the CSV layer.
#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "cli/csv.h"

namespace cli_test {

// Hands out text in pieces of at most piece bytes; counts what it gave.
struct memory_source {
    std::string text;
    std::size_t piece;
    std::size_t given = 0;

    long operator()(char* buffer, std::size_t size)
    {
        const std::size_t n = std::min({size, piece, text.size() - given});
        std::memcpy(buffer, text.data() + given, n);
        given += n;
        return long(n);
    }
};

// A reader of text; source, when given, is left pointing at its source.
inline cli::csv_reader reader_of(const std::string& text, std::size_t piece = 1 << 20,
                                 std::shared_ptr<memory_source>* source = nullptr)
{
    auto s = std::make_shared<memory_source>(memory_source{text, piece});
    if (source)
        *source = s;
    return cli::csv_reader{[s](char* buffer, std::size_t size) { return (*s)(buffer, size); }};
}

}  // namespace cli_test
