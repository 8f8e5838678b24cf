// The emulated PC's clock on the host's monotonic clock.
#pragma once
#include "platform/pc/console.h"

namespace pc {

std::uint64_t host_monotonic_ns();

class HostClock : public Clock {
public:
    void sleep_ms(unsigned ms) override;
    std::uint64_t now_ns() override { return host_monotonic_ns(); }
    long preemptions() override;
};

}  // namespace pc
