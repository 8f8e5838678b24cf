/*
 * Checks how a run time becomes the two closing lines of the report. A total in hundredths of a
 * second is split by set_lap_time, then goes to speed_ratio and ratio_line for one line and to
 * time_line for the other; the subtraction is checked on the split fields and on the total alike.
 * Expected texts are compared whole, so a changed pad or digit fails.
 */
#include <gtest/gtest.h>

#include "bench/lap_time.h"

namespace {

using namespace bench;

TEST(LapTime, RatioAndTimeLinesForMeasuredTimes)
{
    struct Case {
        std::uint32_t total;
        const char* ratio;
        const char* time;
    };
    // The ratio is 691000 / total in hundredths: 7500 gives 92, shown as 0.92. It is padded to six
    // characters and may grow past them, as 6910.00 does; minutes appear from 6000 on.
    const Case cases[] = {
        {100, "\nRatio to the first PC9801 : 69.10\n", "             Execute time : 01.00 sec."},
        {6910, "\nRatio to the first PC9801 :  1.00\n", "             Execute time :  1 min. 09.10 sec."},
        {7500, "\nRatio to the first PC9801 :  0.92\n", "             Execute time :  1 min. 15.00 sec."},
        {1, "\nRatio to the first PC9801 :6910.00\n", "             Execute time : 00.01 sec."},
        // 7677.78 hundredths: the ratio is cut, not rounded.
        {9, "\nRatio to the first PC9801 :767.77\n", "             Execute time : 00.09 sec."},
        {61234, "\nRatio to the first PC9801 :  0.11\n", "             Execute time : 10 min. 12.34 sec."},
    };
    for (const Case& c : cases) {
        const lap_time t = set_lap_time(c.total);
        EXPECT_EQ(ratio_line(speed_ratio(t.total, 1)), c.ratio) << c.total;
        EXPECT_EQ(time_line(t), c.time) << c.total;
    }
}

TEST(LapTime, SubtractionBorrowsFromSecondsAndMinutes)
{
    lap_time a = set_lap_time(6530);  // 1 min. 05.30
    // 30 hundredths less 80 borrows a second: 130 - 80 = 50, and 5 seconds become 4.
    subtract_lap_time(a, set_lap_time(80));
    EXPECT_EQ(a.minutes, 1);
    EXPECT_EQ(a.seconds, 4);
    EXPECT_EQ(a.hundredths, 50);
    EXPECT_EQ(a.total, 6450);

    lap_time b = set_lap_time(6000);  // 1 min. 00.00 less 00.01: a borrow through both
    subtract_lap_time(b, set_lap_time(1));
    EXPECT_EQ(b.minutes, 0);
    EXPECT_EQ(b.seconds, 59);
    EXPECT_EQ(b.hundredths, 99);
    EXPECT_EQ(b.total, 5999);
}

TEST(LapTime, ManyRunsGiveTheRatioOfOneIn64Bits)
{
    // 4096 runs in 30 ticks: far beyond 32 bits before the division.
    EXPECT_EQ(speed_ratio(30, 4096), 94344533);
    EXPECT_EQ(ratio_line(speed_ratio(30, 4096)), "\nRatio to the first PC9801 :943445.33\n");
    EXPECT_EQ(speed_ratio(100, 2), 13820);
}

}  // namespace
