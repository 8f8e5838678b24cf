#include <gtest/gtest.h>

#include "radio/info_block.h"
#include "screens/progress.h"
#include "tests/radio/radio_fixture.h"

namespace {

// The percentage is the stored single-precision fraction times 100, cut
// toward zero without rounding the product first: 7 of 10 is 0.69999999f,
// which shows 69.
TEST(Progress, CountsTheStoredFractionOfTheChannelsDone)
{
    struct Case {
        int channels, i, cells;
        const char* percentage;
    };
    const Case cases[] =
        {
            {10, 0, 3, " 10%"},  {10, 6, 23, " 69%"},    {10, 9, 34, "100%"},
            {50, 0, 0, "  1%"},  {50, 24, 17, " 50%"},   {200, 1, 0, "  0%"},
            {200, 2, 0, "  1%"}, {200, 199, 34, "100%"}, {10, 12, 34, "100%"},  // past the end counts as all done
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << " of " << c.channels);
        radio_test::start_pc();
        max_channel = std::uint16_t(c.channels);
        Dialog panel = open_progress("READ");
        show_progress(panel, c.i);
        int cells = 0;
        for (int x = 22; x <= 55; ++x)
            cells += fake::ch(12, x) == 0xB0;
        EXPECT_EQ(cells, c.cells);
        for (int x = 22; x < 22 + c.cells; ++x)
            ASSERT_EQ(fake::ch(12, x), 0xB0) << "from the left, " << x;
        EXPECT_EQ(fake::text(11, 51, 4), c.percentage);
        remove_dialog(panel);
    }
}

}  // namespace
