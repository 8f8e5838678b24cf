// What a CHANPROG_LPTn setting puts behind a printer port.
#pragma once
#include <string>
#include <vector>

namespace pc {

struct PortSetting {
    enum class Kind {
        none,    // no port fitted
        sim,     // the simulated writer
        device,  // a real port through ppdev
        bad,     // a setting that makes no sense
    };
    Kind kind = Kind::none;
    std::string path;  // image file ("" for the default one) or device
    // sim: the images of the radios connected after the first, in turn
    std::vector<std::string> next_paths;
    int channels = 200;  // capacity of a blank radio for a missing image
    std::string error;   // for bad: a message for the error panel
};

// value: the setting's text, null when it is unset. Unset means the device
// parportN-1 in dev_folder when that exists, else no port.
//   ""  or "none"             no port
//   "sim:[PATH][,channels=N]" simulated writer, N = 10, 50 or 200
//   "sim:PATH,next=PATH2[,next=PATH3]...[,channels=N]"
//                             the same, holding several radios: the next
//                             one comes at each PrinterPort::next_radio
//   /dev/usb/lpN              refused: a USB printer cable, not a port
//   anything else             a ppdev device path
PortSetting port_setting(int lpt, const char* value, const std::string& dev_folder = "/dev");

}  // namespace pc
