// A history as its caller owns it: the texts are freed with it.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "tui/history.h"

namespace tui_test {

struct OwnedHistory : History {
    // cppcheck-suppress uninitDerivedMemberVar ; the braces initialise every member of the base
    OwnedHistory() : History{0, 0, nullptr} {}
    ~OwnedHistory()
    {
        for (int i = 0; i < count; ++i)
            std::free(list[i]);
        std::free(list);
    }
    OwnedHistory(const OwnedHistory&) = delete;
    OwnedHistory& operator=(const OwnedHistory&) = delete;
    std::vector<std::string> entries() const { return {list, list + count}; }
};

}  // namespace tui_test
