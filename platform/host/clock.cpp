#include "platform/host/clock.h"

#include <cerrno>

#include <sys/resource.h>
#include <time.h>

namespace pc {

std::uint64_t host_monotonic_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::uint64_t(ts.tv_sec) * 1'000'000'000u + std::uint64_t(ts.tv_nsec);
}

void HostClock::sleep_ms(unsigned ms)
{
    timespec left{time_t(ms / 1000), long(ms % 1000) * 1'000'000L};
    // A signal (a terminal resize) cuts the sleep short: sleep the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

long HostClock::preemptions()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

}  // namespace pc
