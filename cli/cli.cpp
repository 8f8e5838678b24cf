/*
 * Reads the command line, prepares the printer port and the bus, and hands over to one row of the
 * commands table. parse fills a Parsed and returns an empty string or an error, and run_cli turns
 * an error into a usage message before it has fitted a port. Help is answered next, also without
 * ports. Then the port is fitted, printer_port and, where needed, the bus's pause are set, and the
 * row's function runs with the Args; its return value is the exit status.
 */
#include "cli/cli.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calibration/clock.h"
#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/commands.h"
#include "cli/report.h"
#include "platform/host/escape.h"
#include "platform/host/stop_signal.h"
#include "platform/host/xdg.h"
#include "platform/parport/parport.h"

namespace cli {

namespace {

struct Parsed {
    const Command* command = nullptr;
    Args args;
    std::string port = "LPT1";
    std::optional<std::uint32_t> delay;
    bool help = false;
};

// Compares whole names, letter case included, so "Read" is unknown. Null makes parse report the
// word; a pointer found stays good for the whole run, as the table is static.
const Command* find_command(std::string_view name)
{
    for (int i = 0; i < command_count; ++i)
        if (name == commands[i].name)
            return &commands[i];
    return nullptr;
}

void print_usage(std::FILE* to)
{
    std::fputs("Usage: chanprog-cli [--port PORT] [--delay N] COMMAND [OPTIONS] [OPERANDS]\n"
               "       chanprog-cli COMMAND --help\n\n"
               "Reads, writes, verifies, backs up, restores and tests a Kavrel HX 460/570 radio\n"
               "through the UDL-4 writer on a printer port, without a screen, and converts\n"
               "channel tables to and from the CSV files of CHIRP.\n\nCommands:\n",
               to);
    for (int i = 0; i < command_count; ++i)
        std::fprintf(to, "  %-9s %s\n", commands[i].name, commands[i].summary);
    std::fputs("\nOptions of every command:\n"
               "  --port PORT  LPT1 (the default), LPT2 or LPT3 as CHANPROG_LPT1..3 set them\n"
               "               up, sim:PATH for the simulated radio, or a device such as\n"
               "               /dev/parport0\n"
               "  --delay N    the bus's half-step pause in loop passes, instead of running\n"
               "               pacetest into clock.dat in $XDG_CACHE_HOME/chanprog (else\n"
               "               ~/.cache/chanprog)\n"
               "  -h, --help   this text, or a command's own\n\n"
               "Exit status: 0 done, 1 a radio or file error (or differences found by verify),\n"
               "2 a usage error.\n",
               to);
}

// The usage line, its operands on a line of their own where one line would
// pass 79 columns.
void print_command_help(const Command& c)
{
    const std::string usage = std::string("Usage: chanprog-cli [--port PORT] [--delay N] ") + c.name;
    // The 1 is the space between name and synopsis. For batch that is 51 + 1 + 58 = 110 columns,
    // so its synopsis moves to the next line; info needs 50 + 1 + 8 = 59 and stays on one.
    const char* gap = usage.size() + 1 + std::strlen(c.synopsis) > 79 ? "\n                    " : " ";
    std::fprintf(io.out, "%s%s%s\n\n%s", usage.c_str(), gap, c.synopsis, c.help);
}

std::optional<std::uint32_t> delay_value(const std::string& text)
{
    // strtoull would accept a sign, leading blanks or trailing text, so only digits get through,
    // and at most ten of them, which cannot overflow 64 bits. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    // Ten digits can still exceed 32 bits: 4294967295 is kept, 4294967296 is refused.
    if (n > 0xFFFFFFFFull)
        return std::nullopt;
    return std::uint32_t(n);
}

// 1 to 3 for LPT1 to LPT3 in either case, else 0.
int lpt_number(const std::string& port)
{
    // Setting bit 20h folds a capital letter onto its small one, so "LPT2" and "lpt2" both give 2.
    // "LPT4" and "LPT1:" give 0, which parse and run_cli take to mean a path or a simulated radio.
    if (port.size() == 4 && (port[0] | 0x20) == 'l' && (port[1] | 0x20) == 'p' && (port[2] | 0x20) == 't' &&
        port[3] >= '1' && port[3] <= '3')
        return port[3] - '0';
    return 0;
}

// "" when the arguments make sense, else what is wrong with them.
std::string parse(int argc, const char* const* argv, Parsed& p)
{
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string name = arg, value;
        bool has_value = false;
        // Only the long form takes its value after '=', split at the first one, so --port=sim:a=b
        // gives "sim:a=b". arg keeps the whole word for the error messages.
        if (!options_end && arg.starts_with("--") && arg.find('=') != std::string::npos) {
            name = arg.substr(0, arg.find('='));
            value = arg.substr(arg.find('=') + 1);
            has_value = true;
        }
        // Taking the next word moves i on, so the loop does not see that word again as an option
        // or operand. It is taken whatever it looks like: --title -x makes the title "-x".
        auto take_value = [&]() -> bool {
            if (has_value)
                return true;
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };
        // A subcommand's own options count only once the command is known, so they must follow its
        // name: "--fast write" is an unknown option, "write --fast" is not. --port, --delay and
        // --help do not ask this and may stand on either side.
        auto allowed = [&](Option option) { return p.command && (p.command->options & option); };

        // The first word that is no option names the command, the later ones are its operands. A
        // lone "-" is a word too, and after "--" so is everything, which lets a file name begin
        // with a dash.
        if (options_end || arg == "-" || !arg.starts_with("-")) {
            if (!p.command) {
                p.command = find_command(arg);
                if (!p.command)
                    return "unknown command '" + arg + "'";
            } else {
                p.args.operands.push_back(arg);
            }
        } else if (name == "--") {
            options_end = true;
        } else if (name == "-h" || name == "--help") {
            p.help = true;
        } else if (name == "--port") {
            if (!take_value())
                return "--port needs a value";
            p.port = value;
            if (!lpt_number(value) && !value.starts_with("sim:") && !value.starts_with("/"))
                return "--port must be LPT1, LPT2, LPT3, sim:PATH or a device path such as /dev/parport0, not '" +
                       value + "'";
        } else if (name == "--delay") {
            if (!take_value())
                return "--delay needs a value";
            p.delay = delay_value(value);
            if (!p.delay)
                return "--delay must be a whole number from 0 to 4294967295, not '" + value + "'";
        } else if ((name == "-o" || name == "--output") && allowed(option_output)) {
            // An empty value, as in --output=, is refused here, so an empty args.output later
            // means that the option was not given.
            if (!take_value() || value.empty())
                return name + " needs a file name";
            p.args.output = value;
        } else if (name == "--fast" && !has_value && allowed(option_fast)) {
            p.args.fast = true;
        } else if (name == "--no-backup" && !has_value && allowed(option_no_backup)) {
            p.args.no_backup = true;
        } else if (name == "--strict" && !has_value && allowed(option_strict)) {
            p.args.strict = true;
        } else if (name == "--slow" && !has_value && allowed(option_slow)) {
            p.args.slow = true;
        } else if (name == "--log" && allowed(option_log)) {
            if (!take_value() || value.empty())
                return name + " needs a file name";
            p.args.log = value;
        } else if (name == "--json" && !has_value && allowed(option_json)) {
            p.args.json = true;
        } else if (name == "--title" && allowed(option_title)) {
            if (!take_value())
                return "--title needs a text";
            p.args.title = value;
        } else {
            return p.command ? std::string(p.command->name) + " takes no option '" + arg + "'"
                             : "unknown option '" + arg + "'";
        }
    }
    // Help skips the checks below, so "write --help" needs no TABLE. A mistake found in the loop
    // above has already returned and comes before help.
    if (p.help)
        return "";
    if (!p.command)
        return "no command given";
    const int operands = int(p.args.operands.size());
    // Indexed by the number of operands a row takes, so a row with more than two needs a further
    // entry here.
    static const char* const file_names[] = {"no file name", "one file name", "two file names"};
    if (operands < p.command->operands)
        return std::string(p.command->name) + " needs " +
               (p.command->operands == 1 ? "a file name" : file_names[p.command->operands]) + ": chanprog-cli " +
               p.command->name + " " + p.command->synopsis;
    // The operand at the index of the allowed count is the first one too many: write takes one, so
    // operands[1] is named.
    if (operands > p.command->operands)
        return std::string(p.command->name) + " takes " + file_names[p.command->operands] + ", not '" +
               p.args.operands[std::size_t(p.command->operands)] + "'";
    if (p.command->needs_output && p.args.output.empty())
        return std::string(p.command->name) + " needs -o FILE";
    p.args.port = p.port;
    return "";
}

// chanprog-cli's clock.dat lives in the user's cache folder, so that a
// script run from any folder leaves nothing there. Empty, after saying why,
// when there is no such folder.
std::string calibration_report()
{
    const std::string folder = pc::user_folder("XDG_CACHE_HOME", ".cache");
    if (folder.empty()) {
        say("no folder for clock.dat: neither XDG_CACHE_HOME nor HOME is an absolute path; --delay N gives the "
            "bus's pause instead");
        return "";
    }
    if (!pc::make_user_folder(folder)) {
        say("cannot make the folder " + folder + " for clock.dat; --delay N gives the bus's pause instead");
        return "";
    }
    return folder + "/clock.dat";
}

}  // namespace

int usage_error(const char* command, const std::string& error)
{
    // The error may quote words of the command line, hence pc::escaped. The space goes with the
    // command's name, giving 'chanprog-cli read --help' or 'chanprog-cli --help'. The temporary
    // strings live until fprintf returns.
    std::fprintf(io.err, "chanprog-cli: %s\nTry 'chanprog-cli %s--help'.\n", pc::escaped(error).c_str(),
                 command ? (std::string(command) + " ").c_str() : "");
    return exit_usage;
}

int run_cli(int argc, const char* const* argv, bool fit_ports)
{
    Parsed p;
    const std::string error = parse(argc, argv, p);
    if (!error.empty())
        return usage_error(p.command ? p.command->name : nullptr, error);
    if (p.help) {
        if (p.command)
            print_command_help(*p.command);
        else
            print_usage(io.out);
        return exit_ok;
    }

    const int lpt = lpt_number(p.port);
    // An LPT number passes 0 and no path. Any other port passes 1 and its own text, and
    // printer_port becomes 1 to match. The text belongs to p, which lives until the command has
    // returned.
    if (fit_ports)
        pc::install_printer_ports(lpt ? 0 : 1, lpt ? nullptr : p.port.c_str());
    printer_port = lpt ? lpt : 1;
    new_channel_list();
    // A given delay replaces the calibration, and 0 counts as given because the optional tells it
    // from none. Commands that leave the radio alone, such as convert, skip both.
    // calibration_report has already said why when its path is empty.
    if (p.delay)
        delay_time = *p.delay;
    else if (p.command->uses_radio) {
        const std::string report = calibration_report();
        if (report.empty())
            return exit_failed;
        run_calibration_into(report.c_str());
    }
    pc::catch_stop_signals();
    return p.command->run(p.args);
}

}  // namespace cli
