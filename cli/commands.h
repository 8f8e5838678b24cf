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
    option_strict = 8,     // --strict
    option_json = 16,      // --json
    option_title = 32,     // --title TEXT
    option_slow = 64,      // --slow
    option_log = 128,      // --log FILE
};

struct Args {
    std::vector<std::string> operands;
    std::string output;
    bool fast = false;
    bool no_backup = false;
    bool strict = false;
    bool json = false;  // the answer as one JSON document
    std::string title;
    bool slow = false;
    std::string log;   // --log FILE
    std::string port;  // as --port names it: "LPT1", "sim:radio.bin"
};

struct Command {
    const char* name;
    const char* synopsis;  // what follows the name in the usage line
    const char* summary;   // one line for the list of subcommands
    const char* help;      // the rest of its --help
    unsigned options;
    bool needs_output;
    int operands;     // how many it takes
    bool uses_radio;  // needs the bus calibrated
    int (*run)(const Args& args);
};

extern const Command commands[];
extern const int command_count;

// Says what is wrong with the command line and how to get help for the
// command named, or for all when null; exit_usage.
int usage_error(const char* command, const std::string& error);

int run_info(const Args& args);
int run_read(const Args& args);
int run_write(const Args& args);
int run_verify(const Args& args);
int run_backup(const Args& args);
int run_restore(const Args& args);
int run_selftest(const Args& args);
int run_convert(const Args& args);
int run_diff(const Args& args);
int run_batch(const Args& args);
int run_card(const Args& args);

}  // namespace cli
