// Random bytes as the first bytes of clock.dat, as clock_call reads them.
// The ratio is looked for within the bytes read and nowhere else; a delay
// found is a pause of at least one pass, cut from the third colon's line.
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstring>

#include "calibration/clock.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t n = size < sizeof buffer1 ? size : sizeof buffer1;
    std::memcpy(buffer1, data, n);
    // The bytes that were not read must not be looked at.
    ASAN_POISON_MEMORY_REGION(buffer1 + n, sizeof buffer1 - n);
    std::memset(buffer2, 0xFF, sizeof buffer2);
    const std::optional<std::uint32_t> delay = delay_from_report(n);
    ASAN_UNPOISON_MEMORY_REGION(buffer1 + n, sizeof buffer1 - n);
    if (!delay)
        return 0;
    fuzz::require(*delay >= 1, "a delay of no pause");
    const unsigned char* colon = buffer1;
    for (int colons = 0; colons < 3; ++colon)
        colons += *colon == ':';
    const void* newline = std::memchr(colon, '\n', std::size_t(buffer1 + n - colon));
    fuzz::require(newline != nullptr, "a ratio without its newline");
    const std::size_t length = std::size_t(static_cast<const unsigned char*>(newline) - colon);
    fuzz::require(std::memcmp(colon, buffer2, length) == 0 && buffer2[length] == 0,
                  "the ratio text is not the third colon's line");
    return 0;
}
