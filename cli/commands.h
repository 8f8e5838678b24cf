// chanprog-cli's subcommands: one row of the table each, with its own
// options, operands and help. A new subcommand is a new row and its function.
#pragma once
#include <string>
#include <vector>

namespace cli {

constexpr int exit_ok = 0;
constexpr int exit_failed = 1;  // a radio or file error, or a verify that found differences
constexpr int exit_usage = 2;

// The options a subcommand may take, as a set of bits.
enum Option : unsigned {
    option_output = 1,     // -o FILE, --output FILE
    option_fast = 2,       // --fast
    option_no_backup = 4,  // --no-backup
};

struct Args {
    std::vector<std::string> operands;
    std::string output;
    bool fast = false;
    bool no_backup = false;
};

struct Command {
    const char* name;
    const char* synopsis;  // what follows the name in the usage line
    const char* summary;   // one line for the list of subcommands
    const char* help;      // the rest of its --help
    unsigned options;
    bool needs_output;
    int operands;          // how many it takes
    int (*run)(const Args& args);
};

extern const Command commands[];
extern const int command_count;

int run_info(const Args& args);
int run_read(const Args& args);
int run_write(const Args& args);
int run_verify(const Args& args);
int run_backup(const Args& args);
int run_restore(const Args& args);
int run_selftest(const Args& args);

}  // namespace cli
