// The I/O port bus: devices claim port addresses; unclaimed ports read FFh.
#pragma once
#include <cstdint>

namespace pc {

class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual std::uint8_t in(std::uint16_t port) = 0;
    virtual void out(std::uint16_t port, std::uint8_t value) = 0;
};

// The device answers ports first .. first + count - 1 until detached.
void attach_ports(std::uint16_t first, std::uint16_t count, PortDevice* device);
void detach_ports(PortDevice* device);

std::uint8_t inportb(std::uint16_t port);
void outportb(std::uint16_t port, std::uint8_t value);

}  // namespace pc
