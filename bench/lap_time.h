// Elapsed times and the report lines built from them.
#pragma once
#include <cstdint>
#include <string>

namespace bench {

struct lap_time {
    std::int16_t minutes;
    std::int16_t seconds;     // 0 to 59
    std::int16_t hundredths;  // 0 to 99
    std::int32_t total;       // the whole time in hundredths
};

// From a count of 10 ms ticks.
lap_time set_lap_time(std::uint32_t ticks);
// a -= b, field by field with borrows.
void subtract_lap_time(lap_time& a, const lap_time& b);

// The first PC-9801's time for one run of the block, in hundredths, times 100.
constexpr std::int64_t pc9801_time = 691000;

// The speed ratio in hundredths for runs runs taking total hundredths (> 0).
std::int64_t speed_ratio(std::int64_t total, std::int64_t runs);

// "\nRatio to the first PC9801 :%3ld.%02ld\n"
std::string ratio_line(std::int64_t ratio);
// "             Execute time : " and the time, no newline.
std::string time_line(const lap_time& t);

}  // namespace bench
