#include "radio/delay.h"

std::uint32_t delay_time = 0;

std::uint32_t delay1(std::uint32_t time1)
{
    std::uint32_t passes = 0;
    // Tested before the decrement, so that 0 never wraps to 2^32 passes.
    while (time1 != 0) {
        --time1;
        ++passes;
        // Opaque to the optimiser: every pass stays in the loop.
        __asm__ __volatile__("" : "+r"(time1), "+r"(passes));
    }
    return passes;
}
