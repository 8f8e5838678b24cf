/*
 * Runs the whole benchmark in order: options, timer setup, block image, placement, measurement,
 * report. The image is built in the program's own memory and then copied to the area that is
 * timed, either the one given on the command line or one allocated here. Errors go to err and end
 * with status 1.
 */
#include "bench/pacetest.h"

#include "bench/block.h"
#include "bench/measure.h"
#include "bench/options.h"
#include "bench/timer.h"
#include "platform/dos/machine.h"
#include "platform/dos/farmem.h"

namespace bench {

namespace {

constexpr std::uint32_t allocation_size = block_size + 0x10000u;
// Where the block's image lies in the program's own memory.
constexpr std::uint16_t block_source = pc::program_segment + 0x0400;

// Rounds up to a 64 KiB boundary, or stays on one: 2345:0008 is 23458h and gives 3000h. At most
// FFFFh bytes are skipped, which the extra 10000h in allocation_size covers.
std::uint16_t boundary_segment(pc::FarAddr at)
{
    const std::uint32_t linear = std::uint32_t(at.segment) * 16 + at.offset;
    return std::uint16_t(((linear + 0xFFFF) & ~0xFFFFu) >> 4);
}

}  // namespace

int pacetest(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    const Options options = parse_options(argc, argv);
    if (!options.valid) {
        std::fputs("Parameter error.\n", err);
        return 1;
    }
    timer_mode = options.timer_mode;
    place_tick_routines();
    write_block(block_source);

    std::fputs("PACETEST version 0.97 - processor speed benchmark\n", out);
    std::fprintf(out, "DHRYSTONE %d LOOPS\n", block_loops);

    pc::FarAddr allocation;
    std::uint16_t area = options.area_segment;
    if (area == 0) {
        allocation = pc::farmalloc(allocation_size);
        if (allocation == pc::FarAddr{}) {
            std::fputs("Not enough memory.\n", err);
            return 1;
        }
        area = boundary_segment(allocation);
    }
    std::fprintf(out, "Execute memory area %04X:0000 ->%04X:%04X\n", area, area, block_size);
    pc::far_move({area, 0}, {block_source, 0}, block_size);

    const std::optional<Measurement> m = measure(area);
    // allocation stays null when the option named the area, and then there is nothing to free.
    if (allocation != pc::FarAddr{})
        pc::farfree(allocation);
    if (!m) {
        std::fflush(out);
        std::fputs("The timer does not tick.\n", err);
        return 1;
    }
    std::fputs(ratio_line(m->ratio).c_str(), out);
    std::fputs(time_line(m->one_run).c_str(), out);
    std::fflush(out);
    return 0;
}

}  // namespace bench
