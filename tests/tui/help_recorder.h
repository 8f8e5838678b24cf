// Stands in for the help viewer that the application hands to the library:
// records each link asked for and the screen at that moment.
#pragma once
#include <string>
#include <vector>

#include "tests/support/fake_pc.h"
#include "tui/help_hook.h"

namespace tui_test {

struct HelpCall {
    std::string link;
    fake::Snapshot screen;
};

inline std::vector<HelpCall> help_calls;

inline void record_help(const char* link)
{
    help_calls.push_back({link, fake::snapshot_now()});
}

inline void record_help_calls()
{
    help_calls.clear();
    help_function = record_help;
}

}  // namespace tui_test
