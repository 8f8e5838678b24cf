// The emulated PC's console in a program without a screen: nothing to show,
// no keys to wait for, plain text to the standard error.
#pragma once
#include "platform/pc/console.h"

namespace cli {

class TextConsole : public pc::Console {
public:
    void present() override {}
    // A wait for a key would never end: the program says so and stops.
    void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) override;
    void bell() override {}
    void release(bool) override {}
    void write_text(std::string_view text) override;
};

}  // namespace cli
