// Starting another program the way the command line "NAME > FILE" does,
// without a command interpreter, and safely in a folder that others share:
// the program writes into a new file of its own, which takes the output
// file's name once the program has ended.
#pragma once
#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace pc {

// The program's path: in program_dir, else in the first absolute directory
// of search_path (a PATH value) that holds an executable file of that name.
// Empty and relative entries are skipped, so the current directory is never
// searched. Empty when not found.
std::string find_program(std::string_view name, const std::string& program_dir, std::string_view search_path);

enum class RunResult {
    ran,          // started and ended; its exit status is not examined
    not_started,  // not found, or the host could not start it: the output is empty
    no_output,    // the output could not be made, or its name holds something
                  // other than a regular file (a link, a pipe, a device, a folder)
    timed_out,    // still running when its time was up: ended, its output dropped
};

struct Redirected {
    RunResult result;
    // ran, not_started: what this run wrote, open for reading in text mode,
    // whatever other runs put in the output's place meanwhile. Else null.
    dos::File* output;
};

// Runs name (found as above, from the running program's directory and PATH)
// with its standard output in a new file ".OUTPUT.NAME.XXXXXX" beside
// output, waits for it for at most timeout_ms, then renames that file to
// output. What output named before is replaced, never written through.
Redirected run_redirected(std::string_view name, const char* output, unsigned timeout_ms);

}  // namespace pc
