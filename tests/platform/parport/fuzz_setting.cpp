// Random text as a CHANPROG_LPTn setting (the first byte picks n). Every
// value is no port, a simulated writer with a capacity of 10, 50 or 200
// channels and its image path, a device path, or refused with a message
// that names the setting.
#include <cstdint>
#include <string>

#include "platform/parport/setting.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int lpt = 1 + data[0] % 3;
    // An environment value ends at its first NUL.
    const std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = value.c_str();
    const pc::PortSetting s = pc::port_setting(lpt, text.c_str(), "/nonexistent");
    using Kind = pc::PortSetting::Kind;
    fuzz::require((s.kind == Kind::bad) != s.error.empty(), "a message without a refusal, or a refusal without one");
    switch (s.kind) {
    case Kind::none: fuzz::require(text.empty() || text == "none", "no port for a value that names one"); break;
    case Kind::sim:
        fuzz::require(text.starts_with("sim:") && text.compare(4, s.path.size(), s.path) == 0,
                      "an image path not from the value");
        fuzz::require(s.channels == 10 || s.channels == 50 || s.channels == 200, "a capacity that no radio has");
        break;
    case Kind::device:
        fuzz::require(s.path == text && !text.starts_with("sim:"), "a device that is not the value");
        break;
    case Kind::bad:
        fuzz::require(s.error.starts_with("CHANPROG_LPT" + std::to_string(lpt) + ": "),
                      "a message that does not name the setting");
        break;
    }
    return 0;
}
