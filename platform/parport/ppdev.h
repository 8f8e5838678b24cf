// A real printer port through Linux ppdev (/dev/parportN): the data register
// by PPWDATA/PPRDATA, the status register by PPRSTATUS, claimed only while a
// radio command runs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/parport/parport.h"

namespace pc {

class PpdevPort : public PrinterPort {
public:
    explicit PpdevPort(std::string device) : device_(std::move(device)) {}
    ~PpdevPort() override;

    std::string claim() override;
    void release() override;
    std::string radio_name() const override { return device_; }

protected:
    // Unclaimed, or after the device went away: reads FFh, writes go nowhere.
    std::uint8_t read_register(int offset) override;
    void write_register(int offset, std::uint8_t value) override;

private:
    std::string device_;
    int fd_ = -1;
};

// The I/O address the kernel reports for the device's port (proc_folder/parportN/base-addr),
// 0 when it reports none, as for USB adapters.
std::uint16_t ppdev_base_address(const std::string& device, const std::string& proc_folder = "/proc/sys/dev/parport");

// The error panel's text for a failed open (claiming false) or PPCLAIM (true).
std::string ppdev_error(const std::string& device, int err, bool claiming);

// Runs a call that may block in the kernel, interrupting it after `ms`
// milliseconds. Returns the call's result; a call cut short fails with EINTR.
int call_with_deadline(unsigned ms, const std::function<int()>& call);

}  // namespace pc
