/*
 * Splits a count of hundredths into a time, subtracts one such time from another, and turns the
 * results into the report's lines.
 */
#include "bench/lap_time.h"

#include <cinttypes>
#include <cstdio>

namespace bench {

lap_time set_lap_time(std::uint32_t ticks)
{
    const std::int32_t t = std::int32_t(ticks);
    lap_time l;
    l.total = t;
    l.hundredths = std::int16_t(t % 100);
    // 6512 ticks hold 65 whole seconds: 1 minute, with 5 seconds left over.
    l.minutes = std::int16_t(t / 100 / 60);
    l.seconds = std::int16_t(t / 100 - l.minutes * 60);
    return l;
}

void subtract_lap_time(lap_time& a, const lap_time& b)
{
    a.total -= b.total;
    a.hundredths = std::int16_t(a.hundredths - b.hundredths);
    // A borrow here can push seconds below zero, so hundredths go first: 1:00.10 less 0:00.20
    // passes through 90 hundredths and -1 seconds to 0:59.90.
    if (a.hundredths < 0) {
        a.hundredths = std::int16_t(a.hundredths + 100);
        --a.seconds;
    }
    a.seconds = std::int16_t(a.seconds - b.seconds);
    if (a.seconds < 0) {
        a.seconds = std::int16_t(a.seconds + 60);
        --a.minutes;
    }
    a.minutes = std::int16_t(a.minutes - b.minutes);
}

std::int64_t speed_ratio(std::int64_t total, std::int64_t runs)
{
    // Multiplies first to keep the fraction: 10 runs in 691 hundredths give 10000, printed as
    // 100.00.
    return pc9801_time * runs / total;
}

std::string ratio_line(std::int64_t ratio)
{
    char text[80];
    std::snprintf(text, sizeof text, "\nRatio to the first PC9801 :%3" PRId64 ".%02" PRId64 "\n", ratio / 100,
                  ratio % 100);
    return text;
}

std::string time_line(const lap_time& t)
{
    char text[80];
    if (t.minutes != 0)
        std::snprintf(text, sizeof text, "             Execute time : %2d min. %02d.%02d sec.", t.minutes, t.seconds,
                      t.hundredths);
    else
        std::snprintf(text, sizeof text, "             Execute time : %02d.%02d sec.", t.seconds, t.hundredths);
    return text;
}

}  // namespace bench
