// The printer ports LPT1 to LPT3: what stands behind each one, where its
// registers sit on the port bus, and the claim that brackets a radio command.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pc/ports.h"

namespace pc {

constexpr int printer_port_count = 3;

// One port's data register (offset 0) and status register (offset 1).
class PrinterPort : public PortDevice {
public:
    std::uint16_t base = 0;  // set when the port is installed

    std::uint8_t in(std::uint16_t port) final { return read_register(port - base); }
    void out(std::uint16_t port, std::uint8_t value) final { write_register(port - base, value); }

    // Takes the port for one radio command. Returns "" when the registers may
    // be used, else a message for the error panel.
    virtual std::string claim() = 0;
    // Ends the command: the port is free for others again.
    virtual void release() = 0;
    // What stands behind the port, the same text for the same radio whichever
    // LPT it is on: "sim:" and the image file's absolute path, or the device.
    // Empty when nothing can be named.
    virtual std::string radio_name() const = 0;
    // The next radio is on the port now, between two commands. A real port
    // has nothing to do (the radio was changed by hand); the simulated
    // writer takes its next image.
    virtual void next_radio() {}

protected:
    virtual std::uint8_t read_register(int offset) = 0;
    virtual void write_register(int offset, std::uint8_t value) = 0;
};

// 0378h, 0278h, 03BCh for LPT1..3: where simulated ports sit.
std::uint16_t standard_printer_base(int lpt);

// Sets up LPT1..3 from CHANPROG_LPT1..3 (and the trace from CHANPROG_SIM_TRACE)
// and writes their base addresses, or 0, into the BIOS data area. Call after
// pc::boot. With a setting, LPT number `lpt` takes it instead of its variable.
void install_printer_ports(int lpt = 0, const char* setting = nullptr);

// Puts `port` behind LPTn (null: nothing fitted), replacing what was there,
// at `base` or, when another port already has that address, at a free
// standard one. Returns the port.
PrinterPort* install_printer_port(int lpt, std::uint16_t base, std::unique_ptr<PrinterPort> port);
PrinterPort* installed_printer_port(int lpt);

// Around every radio command. claim returns "" or the message to show;
// a port that is not fitted gives "LPTn Is Not Installed".
std::string claim_printer_port(int lpt);
void release_printer_port(int lpt);
// PrinterPort::next_radio of LPTn, when it is fitted.
void next_printer_radio(int lpt);

// The longest message the error panel shows in full.
constexpr std::size_t message_width = 68;
// "before PATH after", the head of the path cut to "..." so that the whole
// message fits the error panel.
std::string path_message(std::string_view before, std::string_view path, std::string_view after = "");

}  // namespace pc
