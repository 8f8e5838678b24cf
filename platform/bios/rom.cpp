/*
 * Supplies the default interrupt handlers and points the vectors at them. place_dummy_vectors()
 * overwrites all 256 vectors, so it has to run before place_bios_handlers() and whatever else sets
 * a vector. The timer handler keeps its count in the BIOS data area; the video handler answers
 * with what video_get_mode() returns.
 */
#include "platform/bios/rom.h"

#include "platform/bios/data.h"
#include "platform/bios/video.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "platform/pc/ports.h"

namespace pc {

namespace {

constexpr std::uint16_t midnight_flag = 0x0070;  // BIOS data area byte
constexpr std::uint32_t ticks_per_day = 0x1800B0;

void dummy() {}

void timer_tick()
{
    std::uint32_t ticks = std::uint32_t(peekw(bda::segment, bda::timer_ticks)) |
                          std::uint32_t(peekw(bda::segment, bda::timer_ticks + 2)) << 16;
    // The count runs from 0 to 1800AFh; the tick that would reach 1800B0h stores 0 and sets the
    // midnight flag.
    if (++ticks >= ticks_per_day) {
        ticks = 0;
        pokeb(bda::segment, midnight_flag, 1);
    }
    pokew(bda::segment, bda::timer_ticks, std::uint16_t(ticks));
    pokew(bda::segment, bda::timer_ticks + 2, std::uint16_t(ticks >> 16));
    outportb(0x20, 0x20);  // end of interrupt
}

void video()
{
    Regs& r = cpu().regs;
    if ((r.ax >> 8) == 0x0F) {
        const VideoMode m = video_get_mode();
        // Mode 3 with 80 columns gives AX = 5003h.
        r.ax = std::uint16_t(m.columns << 8 | m.mode);
        r.bx = std::uint16_t((r.bx & 0x00FF) | m.page << 8);
    }
}

}  // namespace

void place_dummy_vectors()
{
    place_routine(bios_dummy_handler, dummy, Return::interrupt);
    for (int n = 0; n < 256; ++n)
        set_vector(std::uint8_t(n), bios_dummy_handler);
}

void place_bios_handlers()
{
    place_routine(bios_timer_handler, timer_tick, Return::interrupt);
    place_routine(bios_video_handler, video, Return::interrupt);
    set_vector(0x08, bios_timer_handler);
    set_vector(0x10, bios_video_handler);
}

}  // namespace pc
