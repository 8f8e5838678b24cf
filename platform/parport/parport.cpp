/*
 * Keeps the printer ports in one table of owned devices and ties each to the port bus and to its
 * word in the BIOS data area. install_printer_ports turns each setting into a device and fits it
 * through install_printer_port. The claim, release and next-radio calls then look a port up by
 * number and hand the command to it. A setting that cannot be used still gets a device, so that
 * its claim can tell why.
 */
#include "platform/parport/parport.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/bios/data.h"
#include "platform/host/xdg.h"
#include "platform/pc/machine.h"
#include "platform/pc/memory.h"
#include "platform/parport/ppdev.h"
#include "platform/parport/setting.h"
#include "platform/sim/writer.h"

namespace pc {

namespace {

constexpr std::uint16_t standard_bases[printer_port_count] = {0x0378, 0x0278, 0x03BC};

// Built at first use and shared by every function here that looks up a port.
std::array<std::unique_ptr<PrinterPort>, printer_port_count>& ports()
{
    static std::array<std::unique_ptr<PrinterPort>, printer_port_count> all;
    return all;
}

bool valid(int lpt)
{
    return lpt >= 1 && lpt <= printer_port_count;
}

// The port being placed is left out, because it is already in the table before its base is
// settled.
bool base_taken(std::uint16_t base, int by_other_than)
{
    for (int lpt = 1; lpt <= printer_port_count; ++lpt)
        if (lpt != by_other_than && ports()[lpt - 1] && ports()[lpt - 1]->base == base)
            return true;
    return false;
}

// A setting that makes no sense: the port is there, and every command says why it cannot be used.
class BadSettingPort : public PrinterPort {
public:
    explicit BadSettingPort(std::string error) : error_(std::move(error)) {}
    std::string claim() override { return error_; }
    void release() override {}
    std::string radio_name() const override { return ""; }

protected:
    std::uint8_t read_register(int) override { return 0xFF; }
    void write_register(int, std::uint8_t) override {}

private:
    std::string error_;
};

std::string variable(int lpt)
{
    return "CHANPROG_LPT" + std::to_string(lpt);
}

}  // namespace

std::uint16_t standard_printer_base(int lpt)
{
    return valid(lpt) ? standard_bases[lpt - 1] : 0;
}

// The table owns the device, so the returned pointer holds only until the slot is filled again. A
// null port empties the slot and writes 0 to the BIOS word.
PrinterPort* install_printer_port(int lpt, std::uint16_t base, std::unique_ptr<PrinterPort> port)
{
    if (!valid(lpt))
        return nullptr;
    std::unique_ptr<PrinterPort>& slot = ports()[lpt - 1];
    // This comes before the assignment below, which destroys the old device.
    if (slot)
        detach_ports(slot.get());
    slot = std::move(port);
    // The words lie two bytes apart, so LPT3 uses printer_base + 4.
    std::uint16_t bda_word = std::uint16_t(bda::printer_base + 2 * (lpt - 1));
    if (!slot) {
        pokew(bda::segment, bda_word, 0);
        return nullptr;
    }
    // Two ports on one address would answer for each other.
    if (base == 0 || base_taken(base, lpt)) {
        base = standard_printer_base(lpt);
        // The other two ports can hold at most two of the three standard bases, so the search ends
        // inside the table. If LPT1 sits at 0278h and LPT2 comes with base 0, LPT2 finds its own
        // 0278h taken and gets 0378h.
        for (int i = 0; base_taken(base, lpt); ++i)
            base = standard_bases[i];
    }
    // Set before the device goes on the bus, since in and out subtract base to find the register.
    slot->base = base;
    attach_ports(base, 2, slot.get());
    pokew(bda::segment, bda_word, base);
    return slot.get();
}

PrinterPort* installed_printer_port(int lpt)
{
    return valid(lpt) ? ports()[lpt - 1].get() : nullptr;
}

namespace {

// What setting (a CHANPROG_LPTn value; null for unset) names, behind LPTn.
// The simulated writer it made, or null.
sim::Writer* install_printer_setting(int lpt, const char* setting)
{
    PortSetting s = port_setting(lpt, setting);
    switch (s.kind) {
    case PortSetting::Kind::none: install_printer_port(lpt, 0, nullptr); break;
    case PortSetting::Kind::device:
        // An address the kernel does not report comes back as 0, which makes install_printer_port
        // choose a standard base.
        install_printer_port(lpt, ppdev_base_address(s.path), std::make_unique<PpdevPort>(s.path));
        break;
    case PortSetting::Kind::bad: install_printer_port(lpt, 0, std::make_unique<BadSettingPort>(s.error)); break;
    case PortSetting::Kind::sim: {
        sim::WriterOptions options;
        options.image_path = s.path.empty() ? sim::default_image_path() : s.path;
        if (options.image_path.empty()) {
            install_printer_port(lpt, 0, std::make_unique<BadSettingPort>(variable(lpt) + ": sim: " + home_fault()));
            break;
        }
        options.next_images = s.next_paths;
        options.blank_channels = s.channels;
        options.check_timing = true;
        // The cast holds because install_printer_port returns the same device it was given, or
        // null for a bad lpt.
        return static_cast<sim::Writer*>(install_printer_port(lpt, 0, std::make_unique<sim::Writer>(options)));
    }
    }
    return nullptr;
}

}  // namespace

void install_printer_ports(int given_lpt, const char* setting)
{
    // Filled in step, so that writers[i] belongs to scopes[i]: with LPT1 and LPT3 simulated, index
    // 1 is lpt3. The port table still owns the writers.
    std::vector<sim::Writer*> writers;
    std::vector<std::string> scopes;
    // The default given_lpt of 0 matches no port, so each one then reads its own variable.
    for (int lpt = 1; lpt <= printer_port_count; ++lpt)
        if (sim::Writer* writer =
                install_printer_setting(lpt, lpt == given_lpt ? setting : std::getenv(variable(lpt).c_str()))) {
            writers.push_back(writer);
            scopes.push_back("lpt" + std::to_string(lpt));
        }
    const char* trace_path = std::getenv("CHANPROG_SIM_TRACE");
    if (!trace_path || !trace_path[0] || writers.empty())
        return;
    auto trace = std::make_shared<sim::VcdTrace>(trace_path, scopes, machine().clock->now_ns());
    for (std::size_t i = 0; i < writers.size(); ++i)
        writers[i]->trace_to(trace, int(i));
}

std::string claim_printer_port(int lpt)
{
    PrinterPort* port = installed_printer_port(lpt);
    if (!port)
        return "LPT" + std::to_string(lpt) + " Is Not Installed";
    return port->claim();
}

void release_printer_port(int lpt)
{
    // A port that is not fitted is passed over, so release needs no check by the caller.
    if (PrinterPort* port = installed_printer_port(lpt))
        port->release();
}

void next_printer_radio(int lpt)
{
    if (PrinterPort* port = installed_printer_port(lpt))
        port->next_radio();
}

std::string path_message(std::string_view before, std::string_view path, std::string_view after)
{
    std::string message(before);
    std::size_t fixed = before.size() + after.size();
    if (fixed + path.size() <= message_width) {
        message += path;
    } else if (fixed + 3 < message_width) {
        // The tail of the path is kept, as it tells most: with 30 fixed bytes and a path of 50,
        // the last 35 follow the dots and make 68.
        message += "...";
        message += path.substr(path.size() - (message_width - fixed - 3));
    }
    message += after;
    // Cuts only when before and after alone are too long; the path has then been left out.
    return message.substr(0, message_width);
}

}  // namespace pc
