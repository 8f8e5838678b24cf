#include "bench/options.h"

#include <cctype>
#include <cstdint>

#include "bench/block.h"
#include "bench/timer.h"
#include "platform/dos/farmem.h"

namespace bench {

namespace {

// The text after "-A" as an upper-cased hexadecimal number, read up to the
// first character that is not a digit; 0 when there is none. A value above
// FFFFh names no segment: -1.
std::int32_t area_number(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    std::int32_t value = 0;
    for (; std::isxdigit(static_cast<unsigned char>(*text)); ++text) {
        const int c = std::toupper(static_cast<unsigned char>(*text));
        value = value * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
        if (value > 0xFFFF)
            return -1;
    }
    return value;
}

}  // namespace

bool area_fits(std::uint16_t segment)
{
    const std::uint32_t first = std::uint32_t(segment) * 16;
    return segment >= pc::far_memory_start() && first + block_size <= std::uint32_t(pc::conventional_end) * 16;
}

Options parse_options(int argc, const char* const* argv)
{
    Options o{argc <= 3, 0, mode_undecided};
    for (int i = 1; o.valid && i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-')
            continue;
        switch (std::toupper(static_cast<unsigned char>(arg[1]))) {
        case 'A': {
            const std::int32_t n = area_number(arg + 2);
            if (n < 0 || (n > 0 && !area_fits(std::uint16_t(n))))
                o.valid = false;
            else if (n > 0)
                o.area_segment = std::uint16_t(n);
            break;
        }
        case 'F': o.timer_mode = mode_int97; break;
        case 'I': o.timer_mode = mode_ibm; break;
        case 'P': o.timer_mode = mode_pc98; break;
        default: break;
        }
    }
    return o;
}

}  // namespace bench
