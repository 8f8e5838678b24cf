#include "platform/bios/keyboard.h"

#include <algorithm>

#include "platform/bios/data.h"
#include "platform/pc/machine.h"
#include "platform/pc/memory.h"

namespace pc {

std::uint16_t standard_key(std::uint16_t enhanced)
{
    const std::uint8_t scan = enhanced >> 8;
    const std::uint8_t ch = enhanced & 0xFF;
    if (scan == 0xE0) {
        // Keypad Enter and keypad slash report as their main-keyboard twins.
        if (ch == 0x0D || ch == 0x0A)
            return std::uint16_t(0x1C00 | ch);
        if (ch == 0x2F)
            return 0x352F;
    }
    if (ch == 0xE0 && scan != 0)
        return std::uint16_t(scan << 8);
    return enhanced;
}

namespace {

// Appends what fits of items to queue, up to limit in all; false when the
// rest are lost.
template <class Item>
bool keep_what_fits(std::deque<Item>& queue, const std::deque<Item>& items, std::size_t limit)
{
    const std::size_t room = limit - std::min(queue.size(), limit);
    const std::size_t kept = std::min(room, items.size());
    queue.insert(queue.end(), items.begin(), items.begin() + std::ptrdiff_t(kept));
    return kept == items.size();
}

// Pasted text waits in full and goes into the buffer as the program takes
// keys, so the whole of it arrives; it is text only, never a key that acts.
void take_pasted_keys(Machine& m)
{
    std::deque<std::uint16_t> pasted;
    m.console->take_pasted(pasted);
    if (!keep_what_fits(m.paste_queue, pasted, paste_limit))
        m.console->bell();
    while (m.key_queue.size() < key_buffer_size && !m.paste_queue.empty()) {
        m.key_queue.push_back(m.paste_queue.front());
        m.paste_queue.pop_front();
    }
}

// Mouse events wait up to a limit; beyond it they are lost, silently, as a
// driver's counters would overflow.
void take_mouse_events(Machine& m)
{
    std::deque<MouseEvent> events;
    m.console->take_mouse(events);
    keep_what_fits(m.mouse_queue, events, mouse_queue_limit);
}

std::uint16_t take_key()
{
    Machine& m = machine();
    while (m.key_queue.empty()) {
        take_host_input(true);
        // A wait for a key alone has no use for clicks; kept, they would act
        // later on whatever screen is shown then.
        m.mouse_queue.clear();
    }
    const BufferedKey key = m.key_queue.front();
    m.key_queue.pop_front();
    pokeb(bda::segment, bda::shift_flags, key.shift_flags);
    return key.code;
}

// The keys typed, each with the flags the console tells for it.
std::deque<BufferedKey> typed_keys(Console& console, bool wait)
{
    std::deque<std::uint16_t> codes;
    console.fetch_keys(codes, wait);
    std::deque<std::uint8_t> flags;
    console.take_shift_flags(flags);
    std::deque<BufferedKey> typed;
    for (std::size_t i = 0; i < codes.size(); ++i)
        typed.emplace_back(codes[i], i < flags.size() ? flags[i] : 0);
    return typed;
}

}  // namespace

// Keys typed ahead go into the buffer as long as it has room; the rest are
// lost with a beep, so a burst of keys cannot keep the program busy for long.
// Keys typed after a paste wait in the terminal until the paste is in.
void take_host_input(bool wait)
{
    Machine& m = machine();
    if (m.paste_queue.empty()) {
        if (!keep_what_fits(m.key_queue, typed_keys(*m.console, wait), key_buffer_size))
            m.console->bell();
        take_mouse_events(m);
    }
    take_pasted_keys(m);
}

std::uint16_t keyboard_read()
{
    return standard_key(take_key());
}

std::uint16_t keyboard_read_enhanced()
{
    return take_key();
}

std::uint16_t keyboard_peek()
{
    take_host_input(false);
    const Machine& m = machine();
    return m.key_queue.empty() ? 0 : standard_key(m.key_queue.front().code);
}

std::uint8_t keyboard_shift_flags()
{
    return peekb(bda::segment, bda::shift_flags);
}

}  // namespace pc
