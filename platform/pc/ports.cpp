/*
 * Sends each port access to the device whose claimed range holds the address, through one
 * process-wide list of ranges. The list holds plain pointers, so a device must be detached before
 * it is destroyed.
 */
#include "platform/pc/ports.h"

#include <vector>

namespace pc {

namespace {

struct Range {
    std::uint16_t first;
    std::uint16_t count;
    PortDevice* device;
};

std::vector<Range>& ranges()
{
    static std::vector<Range> all;
    return all;
}

PortDevice* device_at(std::uint16_t port)
{
    // The earliest attached range wins an overlap. For first 378h and count 3, port 37Ah gives 2 <
    // 3 and matches, while 37Bh gives 3 and does not.
    for (const Range& r : ranges())
        if (port >= r.first && port - r.first < r.count)
            return r.device;
    return nullptr;
}

}  // namespace

void attach_ports(std::uint16_t first, std::uint16_t count, PortDevice* device)
{
    ranges().push_back({first, count, device});
}

void detach_ports(PortDevice* device)
{
    std::erase_if(ranges(), [device](const Range& r) { return r.device == device; });
}

std::uint8_t inportb(std::uint16_t port)
{
    PortDevice* d = device_at(port);
    return d ? d->in(port) : 0xFF;
}

void outportb(std::uint16_t port, std::uint8_t value)
{
    if (PortDevice* d = device_at(port))
        d->out(port, value);
}

}  // namespace pc
