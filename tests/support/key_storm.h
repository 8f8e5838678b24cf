// Key storms: thousands of random BIOS codes for a widget or a window.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/bios_keyboard.h"

namespace fake {

// n codes, about half drawn from known, the rest any 16-bit value; codes
// whose standard form is in leave_out (the keys that end the run) are skipped.
inline std::vector<std::uint16_t> key_storm(unsigned seed, std::size_t n, const std::vector<std::uint16_t>& known,
                                            const std::vector<std::uint16_t>& leave_out)
{
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> keys;
    while (keys.size() < n) {
        const std::uint16_t k = rng() % 2 ? known[rng() % known.size()] : std::uint16_t(rng());
        if (std::find(leave_out.begin(), leave_out.end(), pc::standard_key(k)) == leave_out.end())
            keys.push_back(k);
    }
    return keys;
}

}  // namespace fake
