// The figures of jobs each timed a few times over, printed side by side:
// min, median and max of the times, the job's physical limit, and the same
// three as ratios to it.
#pragma once
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bus_limit {

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

inline void print_job_header(int runs)
{
    char each[32];
    std::snprintf(each, sizeof each, "%d runs of each job", runs);
    std::printf("  %-22s %8s %7s %7s %9s %14s %6s %6s\n", each, "min s", "median", "max", "limit s", "x limit: min",
                "median", "max");
}

inline void print_job(const char* job, const std::vector<double>& seconds, double limit_s)
{
    const Spread s = spread(seconds);
    std::printf("  %-22s %8.2f %7.2f %7.2f %9.2f %14.2f %6.2f %6.2f\n", job, s.min, s.median, s.max, limit_s,
                s.min / limit_s, s.median / limit_s, s.max / limit_s);
}

}  // namespace bus_limit
