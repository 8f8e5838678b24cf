// Small helpers for screen tests on the fake PC.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios/video.h"
#include "tests/support/fake_pc.h"

namespace tui_test {

inline std::vector<std::uint8_t> cells()
{
    const std::uint8_t* b = pc::video_text_buffer();
    return {b, b + 4000};
}

// Every cell different from its neighbours, so a misplaced copy shows.
// Returns the cells so drawn.
inline std::vector<std::uint8_t> fill_pattern()
{
    std::uint8_t* b = pc::video_text_buffer();
    for (int i = 0; i < 2000; ++i) {
        b[2 * i] = std::uint8_t('!' + i % 90);
        b[2 * i + 1] = std::uint8_t(i % 251);
    }
    return cells();
}

// One letter per cell: which of the two attributes it holds, '?' for neither.
inline std::string attr_map(int y, int x, int n, std::uint8_t a, std::uint8_t b)
{
    std::string m;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t v = fake::attr(y, x + i);
        m += v == a ? 'a' : v == b ? 'b' : '?';
    }
    return m;
}

}  // namespace tui_test
