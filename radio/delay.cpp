#include "radio/delay.h"

#include "platform/pc/machine.h"

std::uint32_t delay_time = 0;

std::uint32_t delay1(std::uint32_t time1)
{
    // Once calibrated, the clock ends the pause: a bare count comes out
    // short when the host runs faster than while pacetest measured it.
    if (pc::machine().delay_pass_ps != 0) {
        pc::delay_passes(time1);
        return time1;
    }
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
