#include "platform/parport/setting.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/parport/parport.h"

namespace pc {

namespace {

constexpr std::string_view sim_prefix = "sim:";
constexpr std::string_view channels_option = ",channels=";
constexpr std::string_view next_option = ",next=";

// The head of a message about a setting.
std::string named(int lpt)
{
    return "CHANPROG_LPT" + std::to_string(lpt) + ": ";
}

PortSetting sim_setting(int lpt, std::string_view rest)
{
    PortSetting s;
    s.kind = PortSetting::Kind::sim;
    std::size_t option = rest.rfind(channels_option);
    if (option != std::string_view::npos) {
        std::string_view n = rest.substr(option + channels_option.size());
        if (n == "10" || n == "50" || n == "200") {
            s.channels = std::stoi(std::string(n));
        } else {
            s.kind = PortSetting::Kind::bad;
            s.error = named(lpt) + "Channels Must Be 10, 50 Or 200, Not " + std::string(n.substr(0, 12));
            return s;
        }
        rest = rest.substr(0, option);
    }
    // Each radio after the first is named by its own option, so that a path
    // with a comma in it still names one image.
    std::vector<std::string> images;
    for (std::size_t next; (next = rest.rfind(next_option)) != std::string_view::npos;) {
        images.insert(images.begin(), std::string(rest.substr(next + next_option.size())));
        rest = rest.substr(0, next);
    }
    s.path = std::string(rest);
    if (!images.empty() && (s.path.empty() || std::find(images.begin(), images.end(), "") != images.end())) {
        s.kind = PortSetting::Kind::bad;
        s.error = named(lpt) + "Every Radio Needs An Image File With next=";
        s.path.clear();
        return s;
    }
    s.next_paths = std::move(images);
    return s;
}

// USB printer cables show up as /dev/usb/lpN: a printer's byte stream, with
// no data and status registers to drive the writer's lines through.
bool is_usb_printer(const std::string& path)
{
    std::error_code ignored;
    // Resolves links, so a differently named link to a USB printer is caught too. If resolving
    // fails, real is empty and the path as written decides.
    const std::string real = std::filesystem::weakly_canonical(path, ignored).string();
    return path.starts_with("/dev/usb/lp") || real.starts_with("/dev/usb/lp");
}

}  // namespace

PortSetting port_setting(int lpt, const char* value, const std::string& dev_folder)
{
    PortSetting s;
    if (!value) {
        // LPT numbers start at 1, parport numbers at 0: LPT1 looks for parport0.
        std::string device = dev_folder + "/parport" + std::to_string(lpt - 1);
        struct stat st;
        if (::stat(device.c_str(), &st) == 0) {
            s.kind = PortSetting::Kind::device;
            s.path = device;
        }
        return s;
    }
    std::string_view v = value;
    if (v.empty() || v == "none")
        return s;
    if (v.starts_with(sim_prefix))
        return sim_setting(lpt, v.substr(sim_prefix.size()));
    s.path = std::string(v);
    if (is_usb_printer(s.path)) {
        s.kind = PortSetting::Kind::bad;
        s.error = path_message(named(lpt), s.path, " Is A USB Printer Cable, Not A Port");
        return s;
    }
    s.kind = PortSetting::Kind::device;
    return s;
}

}  // namespace pc
