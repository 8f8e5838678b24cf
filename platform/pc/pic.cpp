/*
 * Decides which requests reach the processor, using a mask and a set of lines in service.
 * pic_request marks a line and enters its handler; the line then blocks itself and all
 * higher-numbered ones until an end-of-interrupt command arrives through out().
 */
#include "platform/pc/pic.h"

#include "platform/pc/interrupts.h"
#include "platform/pc/ports.h"

namespace pc {

namespace {

constexpr std::uint8_t vector_base = 0x08;
constexpr std::uint8_t non_specific_eoi = 0x20;

class Pic : public PortDevice {
public:
    PicPorts ports{};
    PicState state{};

    std::uint8_t in(std::uint16_t port) override { return port == ports.mask ? state.mask : 0; }

    // Subtracting one and masking clears the lowest set bit: 0Ah & 09h leaves 08h. With nothing in
    // service, 0 stays 0.
    void out(std::uint16_t port, std::uint8_t value) override
    {
        if (port == ports.mask) {
            state.mask = value;
        } else if (port == ports.command && value == non_specific_eoi) {
            // The highest-priority line in service is the lowest-numbered one.
            state.in_service &= std::uint8_t(state.in_service - 1);
        }
    }
};

Pic& pic()
{
    static Pic device;
    return device;
}

}  // namespace

void fit_pic(PicPorts ports, std::uint8_t initial_mask)
{
    Pic& p = pic();
    detach_ports(&p);
    p.ports = ports;
    p.state = {initial_mask, 0};
    attach_ports(ports.command, 1, &p);
    attach_ports(ports.mask, 1, &p);
}

void pic_request(int line)
{
    Pic& p = pic();
    const std::uint8_t bit = std::uint8_t(1u << line);
    // Served only when neither this line nor a higher-priority one is in service.
    if ((p.state.mask & bit) || (p.state.in_service & (bit | (bit - 1))))
        return;
    // Marked before the handler runs, because the handler's end of interrupt must find the bit;
    // taken back if the processor refuses.
    p.state.in_service |= bit;
    if (!hardware_interrupt(std::uint8_t(vector_base + line)))
        p.state.in_service &= std::uint8_t(~bit);
}

PicState pic_state()
{
    return pic().state;
}

}  // namespace pc
