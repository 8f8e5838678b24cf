#include "platform/pc/machine.h"

#include <cstdlib>

#include "platform/bios/video.h"
#include "platform/pc/memory.h"

namespace pc {

Machine& machine()
{
    static Machine instance;
    return instance;
}

void boot(std::unique_ptr<Console> console, std::unique_ptr<Clock> clock, Adapter adapter)
{
    Machine& m = machine();
    m.memory.fill(0);
    m.key_queue.clear();
    m.paste_queue.clear();
    m.mouse_queue.clear();
    m.mouse_present = false;
    m.console = std::move(console);
    m.clock = std::move(clock);
    m.delay_pass_ps = 0;
    if (!m.halt)
        m.halt = [](int status) { std::exit(status); };
    video_set_mode(adapter == Adapter::mono ? mode_mono_text : mode_colour_text);
}

void delay_passes(std::uint32_t passes)
{
    Machine& m = machine();
    const std::uint64_t start = m.clock->now_ns();
    const std::uint64_t end = start + (passes * m.delay_pass_ps + 999) / 1000;
    while (m.clock->now_ns() < end) {
    }
}

void halt(int status)
{
    Machine& m = machine();
    // There is no console to release before the first boot().
    if (m.console)
        m.console->release(false);
    m.halt(status);
    std::abort();  // a halt handler that returns is a broken test double
}

}  // namespace pc
