#include "files/recovery.h"

#include <cerrno>
#include <string>

#include "channel/channel.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/dos/critical.h"
#include "platform/dos/file.h"
#include "platform/dos/runtime.h"
#include "platform/host/escape.h"

namespace {

// Names tried before giving up: NAME.SAVE, then NAME.SAVE.1 and on.
constexpr int recovery_names = 1000;

std::string recovery_name(int n)
{
    std::string name = std::string(filename) + ".SAVE";
    return n == 0 ? name : name + "." + std::to_string(n);
}

// A fresh file of the next free name, or null when none can be made.
dos::File* create_recovery_file(std::string& name)
{
    for (int n = 0; n < recovery_names; ++n) {
        name = recovery_name(n);
        if (dos::access(name.c_str(), 0) == 0)
            continue;
        if (dos::File* fp = dos::fopen(name.c_str(), "wtx"))
            return fp;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

void save_recovery_file()
{
    // What Alt-X would let go without asking.
    if (is_saved || is_blank_channel_list())
        return;
    dos::harderr(nullptr);  // the terminal is gone: no one can answer
    std::string name;
    dos::File* fp = create_recovery_file(name);
    const bool kept = fp && print_table(fp);
    pc::console_error(std::string("chanprog: the unsaved channel table ") +
                      (kept ? "is kept in " : "could not be kept in ") + pc::escaped(dos::host_path(name)) + "\n");
}
