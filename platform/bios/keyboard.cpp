#include "platform/bios/keyboard.h"

#include "platform/pc/machine.h"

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

std::uint16_t take_key()
{
    Machine& m = machine();
    while (m.key_queue.empty())
        m.console->fetch_keys(m.key_queue, true);
    const std::uint16_t key = m.key_queue.front();
    m.key_queue.pop_front();
    return key;
}

}  // namespace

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
    Machine& m = machine();
    m.console->fetch_keys(m.key_queue, false);
    return m.key_queue.empty() ? 0 : standard_key(m.key_queue.front());
}

}  // namespace pc
