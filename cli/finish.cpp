/*
 * Turns the outcome gathered while a radio command ran into a closing message, with the way back
 * to the backup if one was kept, and an exit status.
 */
#include "cli/finish.h"

#include "cli/commands.h"
#include "cli/report.h"

namespace cli {

bool completed()
{
    // The test for count > 0 is needed because a command that never began its units leaves done
    // and count both 0, which would compare as equal.
    return !outcome.failed && !outcome.stopped && outcome.count > 0 && outcome.done == outcome.count;
}

int finish_write(const std::string& done)
{
    if (completed()) {
        say(done);
        return exit_ok;
    }
    if (outcome.stopped)
        say(outcome.done ? "stopped after " + std::to_string(outcome.done) + " of " + std::to_string(outcome.count) +
                               " " + outcome.units + ": the rest of the radio is as it was, and it was not restarted"
                         : "stopped before anything was written");
    if (!outcome.backup.empty())
        say("the radio as it was before is kept in " + outcome.backup + "; 'chanprog-cli restore " + outcome.backup +
            "' puts it back");
    return exit_failed;
}

}  // namespace cli
