#include <gtest/gtest.h>

#include <vector>

#include "radio/retry.h"

namespace {

// Attempts answer in turn as results says; a third would read past it.
TEST(Retry, ASecondTryOnlyAfterAFailureAndNeverAThird)
{
    struct Case {
        std::vector<int> results;
        int answer, tries;
    };
    const Case cases[] = {{{1}, 1, 1}, {{0, 1}, 1, 2}, {{0, 0}, 0, 2}};
    for (const Case& c : cases) {
        std::size_t tries = 0;
        const int answer = once_more_on_failure([&] { return c.results.at(tries++); });
        EXPECT_EQ(answer, c.answer) << c.results.size();
        EXPECT_EQ(int(tries), c.tries) << c.results.size();
    }
}

}  // namespace
