// Starting another program the way the command line "NAME > FILE" does,
// without a command interpreter: the output file is created or truncated
// first, then the program runs with its standard output there.
#pragma once
#include <string>
#include <string_view>

namespace pc {

// The program's path: in program_dir, else in the first absolute directory
// of search_path (a PATH value) that holds an executable file of that name.
// Empty and relative entries are skipped, so the current directory is never
// searched. Empty when not found.
std::string find_program(std::string_view name, const std::string& program_dir, std::string_view search_path);

enum class RunResult {
    ran,          // started and ended; its exit status is not examined
    not_started,  // not found, or the host could not start it
    no_output,    // the output file could not be created or truncated
};

// Creates or truncates output, then runs name (found as above, from the
// running program's directory and PATH) with its standard output in that
// file, and waits for it.
RunResult run_redirected(std::string_view name, const char* output);

}  // namespace pc
