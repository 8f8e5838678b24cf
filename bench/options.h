// pacetest's command line.
#pragma once
#include <cstdint>

namespace bench {

struct Options {
    bool valid;                  // false: "Parameter error."
    std::uint16_t area_segment;  // -A; 0 = allocate the area
    std::int16_t timer_mode;     // -P, -I, -F; 0 = detect
};

Options parse_options(int argc, const char* const* argv);

// The segment's 7208 bytes lie in the far memory DOS gives to programs.
bool area_fits(std::uint16_t segment);

}  // namespace bench
