#include "calibration/clock.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/pc/machine.h"
#include "platform/dos/process.h"
#include "platform/dos/runtime.h"

unsigned char buffer1[256];
unsigned char buffer2[256];

namespace {

[[noreturn]] void fail(const char* message)
{
    pc::console_write(message);
    pc::halt(1);
}

// A ratio the bus can use: a number above 0 whose delay fits 32 bits. Anything
// else would leave the bus with no pause, or with none we can count.
std::optional<std::uint32_t> delay_for(const char* text)
{
    char* end = nullptr;
    const double ratio = std::strtod(text, &end);
    if (end == text || !std::isfinite(ratio) || ratio <= 0)
        return std::nullopt;
    // 20 in single, 23.99 in double precision, the arithmetic in extended
    // precision, the quotient rounded to double before the ceiling.
    const long double quotient = static_cast<long double>(ratio) * 20.0f / 23.99;
    const double delay = std::ceil(static_cast<double>(quotient));
    if (delay > 4294967295.0)
        return std::nullopt;
    return std::uint32_t(delay);
}

// The half-step of the first PC-9801 (ratio 1), its 20 / 23.99 passes of
// 12 us: a PC of any speed makes the same with its count, and so does the
// emulated one, each pass 1 / delay_time of it. About 50 kHz, half the
// 100 kHz the 24C16 takes at most (it has no slowest clock).
constexpr std::uint64_t reference_half_step_ps = 10'000'000;

}  // namespace

std::optional<std::uint32_t> delay_from_report(std::size_t n)
{
    std::size_t i = 0;
    for (int colons = 0; colons < 3; ++i) {
        if (i == n)
            return std::nullopt;
        colons += buffer1[i] == ':';
    }
    std::size_t length = 0;
    while (i + length < n && buffer1[i + length] != '\n')
        ++length;
    if (i + length == n)
        return std::nullopt;
    std::memcpy(buffer2, buffer1 + i, length);
    buffer2[length] = 0;
    return delay_for(reinterpret_cast<const char*>(buffer2));
}

void clock_call(dos::File* report)
{
    if (!report)
        fail("\nFile(clock.dat) not open !");
    const std::size_t n = dos::fread(buffer1, 1, sizeof buffer1, report);
    dos::fclose(report);
    const std::optional<std::uint32_t> delay = delay_from_report(n);
    if (!delay)
        fail("\nFile(clock.dat) read error !");
    delay_time = *delay;
    // Rounded up: a pause may come out longer, never shorter.
    pc::machine().delay_pass_ps = (reference_half_step_ps + *delay - 1) / *delay;
}

void run_calibration()
{
    run_calibration_into("clock.dat");
}

void run_calibration_into(const char* report)
{
    // Whatever went wrong, a clock.dat this start did not write is not read.
    clock_call(pc::run_redirected("pacetest", report, pacetest_limit_ms).output);
}
