#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/fake_pc.h"
#include "tui/history.h"

namespace {

// The caller owns a history and its texts.
struct OwnedHistory : History {
    OwnedHistory() : History{0, 0, nullptr} {}
    ~OwnedHistory()
    {
        for (int i = 0; i < count; ++i)
            std::free(list[i]);
        std::free(list);
    }
    std::vector<std::string> entries() const { return {list, list + count}; }
};

TEST(History, NewestFirstAndNoRepeatOfTheNewest)
{
    struct Case {
        std::vector<const char*> added;
        std::vector<std::string> entries;
        int max_strlen;
    };
    const Case cases[] = {
        {{"A.CHN"}, {"A.CHN"}, 5},
        {{"A.CHN", "A.CHN"}, {"A.CHN"}, 5},
        {{"A", "B", "A"}, {"A", "B", "A"}, 1},
        {{"a", "A"}, {"A", "a"}, 1},  // case counts
        {{"LONGER.CHN", "X"}, {"X", "LONGER.CHN"}, 10},
        {{""}, {""}, 0},
    };
    for (const Case& c : cases) {
        fake::boot();
        OwnedHistory h;
        for (const char* text : c.added)
            add_history(&h, text);
        EXPECT_EQ(h.entries(), c.entries);
        EXPECT_EQ(h.max_strlen, c.max_strlen);
    }
}

TEST(History, KeepsItsOwnCopies)
{
    fake::boot();
    OwnedHistory h;
    char text[] = "FIRST";
    add_history(&h, text);
    text[0] = 'X';
    EXPECT_EQ(h.entries(), std::vector<std::string>{"FIRST"});
}

}  // namespace
