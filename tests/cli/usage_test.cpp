/*
 * Checks how the tool reads its command line: wrong usage ends with status 2 and a message, the
 * help is complete and narrow enough, and --port and --delay take their values. Most tests call
 * run_exactly with the whole argument list, the program's name first, and look at the status, the
 * output and the global delay_time. Two tests also fit a radio and require a silent bus, which
 * shows that the command stopped before reaching it.
 */
#include "tests/cli/cli_fixture.h"

#include <algorithm>

#include "cli/commands.h"

namespace {

using cli_test::Cli;

TEST_F(Cli, UsageErrorsEndWithStatusTwoAndSayWhatIsWrong)
{
    fake::RadioWriter radio{1};
    const std::vector<std::uint8_t> before = radio.image();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The rows pin down some less obvious rules. An option of one command, such as --fast, is
    // unknown before the command's name. 4294967296 is one more than 32 bits hold. An empty value,
    // as in --log=, counts as none. convert wants exactly one CSV file: the ending matches in
    // either case, so a.CSV with b.csv is two, while a name that is nothing but the ending, such
    // as data/.CSV, is none.
    const Case cases[] = {
        {{"chanprog-cli"}, "no command given"},
        {{"chanprog-cli", "frob"}, "unknown command 'frob'"},
        {{"chanprog-cli", "write"}, "write needs a file name"},
        {{"chanprog-cli", "verify", "a.txt", "b.txt"}, "verify takes one file name, not 'b.txt'"},
        {{"chanprog-cli", "info", "a.txt"}, "info takes no file name, not 'a.txt'"},
        {{"chanprog-cli", "read"}, "read needs -o FILE"},
        {{"chanprog-cli", "read", "-o"}, "-o needs a file name"},
        {{"chanprog-cli", "read", "--fast", "-o", "t.txt"}, "read takes no option '--fast'"},
        {{"chanprog-cli", "info", "--no-backup"}, "info takes no option '--no-backup'"},
        {{"chanprog-cli", "--fast", "write", "t.txt"}, "unknown option '--fast'"},
        {{"chanprog-cli", "--delay", "fast", "info"}, "--delay must be a whole number from 0 to 4294967295"},
        {{"chanprog-cli", "--delay=4294967296", "info"}, "--delay must be a whole number"},
        {{"chanprog-cli", "info", "--delay"}, "--delay needs a value"},
        {{"chanprog-cli", "--port", "LPT4", "info"}, "--port must be LPT1, LPT2, LPT3, sim:PATH or a device path"},
        {{"chanprog-cli", "--port", "none", "info"}, "--port must be"},
        {{"chanprog-cli", "convert", "a.csv"}, "convert needs two file names: chanprog-cli convert [--strict] IN OUT"},
        {{"chanprog-cli", "convert", "a.csv", "b.txt", "c"}, "convert takes two file names, not 'c'"},
        {{"chanprog-cli", "convert", "a.txt", "b.txt"}, "convert needs one CSV file, its name ending in .csv"},
        {{"chanprog-cli", "convert", "a.CSV", "b.csv"}, "convert needs one CSV file"},
        {{"chanprog-cli", "convert", ".csv", "b.txt"}, "convert needs one CSV file"},
        {{"chanprog-cli", "convert", "a.txt", "data/.CSV"}, "convert needs one CSV file"},
        {{"chanprog-cli", "diff", "--strict", "a.txt", "b.txt"}, "diff takes no option '--strict'"},
        {{"chanprog-cli", "selftest", "--strict"}, "selftest takes no option '--strict'"},
        {{"chanprog-cli", "batch"}, "batch needs a file name: chanprog-cli batch [--slow]"},
        {{"chanprog-cli", "batch", "--fast", "t.txt"}, "batch takes no option '--fast'"},
        {{"chanprog-cli", "batch", "--json=yes", "t.txt"}, "batch takes no option '--json=yes'"},
        {{"chanprog-cli", "batch", "t.txt", "--log"}, "--log needs a file name"},
        {{"chanprog-cli", "batch", "--log=", "t.txt"}, "--log needs a file name"},
        {{"chanprog-cli", "write", "--slow", "t.txt"}, "write takes no option '--slow'"},
        {{"chanprog-cli", "write", "--log", "l.csv", "t.txt"}, "write takes no option '--log'"},
        {{"chanprog-cli", "read", "--json", "-o", "t.txt"}, "read takes no option '--json'"},
        {{"chanprog-cli", "info", "--json=yes"}, "info takes no option '--json=yes'"},
        {{"chanprog-cli", "diff", "--title", "x", "a.txt", "b.txt"}, "diff takes no option '--title'"},
        {{"chanprog-cli", "card", "t.txt", "-o", "c.txt", "--title"}, "--title needs a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const cli_test::Ran r = run_exactly(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string("chanprog-cli: ") + c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help'."), std::string::npos) << r.err;
    }
    EXPECT_EQ(radio.bus_events(), "") << "the radio is never touched";
    EXPECT_EQ(radio.image(), before);
    EXPECT_EQ(script.sleeps, std::vector<unsigned>{});
}

TEST_F(Cli, HelpListsEveryCommandAndEachHasItsOwn)
{
    const cli_test::Ran all = run_exactly({"chanprog-cli", "--help"});
    EXPECT_EQ(all.status, 0);
    for (const char* command :
         {"info", "read", "write", "verify", "backup", "restore", "selftest", "convert", "diff", "card", "batch"}) {
        SCOPED_TRACE(command);
        // The line start and two spaces pin the command to its entry in the list; the bare word
        // elsewhere in the text would not do.
        EXPECT_NE(all.out.find(std::string("\n  ") + command + " "), std::string::npos) << all.out;
        const cli_test::Ran one = run_exactly({"chanprog-cli", command, "--help"});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(one.out.rfind(std::string("Usage: chanprog-cli [--port PORT] [--delay N] ") + command, 0), 0u)
            << one.out;
        EXPECT_EQ(one.err, "");
    }
    EXPECT_NE(run_exactly({"chanprog-cli", "write", "--help"}).out.find("--no-backup"), std::string::npos);
    EXPECT_NE(run_exactly({"chanprog-cli", "convert", "--help"}).out.find("--strict"), std::string::npos);
    EXPECT_NE(run_exactly({"chanprog-cli", "batch", "--help"}).out.find("--log F "), std::string::npos);
}

// The longest line of text, in bytes: the help is ASCII.
std::size_t widest_line(const std::string& text)
{
    std::size_t widest = 0;
    for (std::size_t at = 0; at < text.size();) {
        // The last line may lack its newline: find then gives npos and min cuts it to the size.
        // For ab, newline, abc the ends are 2 and 6, the widths 2 and 3, and at becomes 7, past
        // the size of 6, which ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        widest = std::max(widest, end - at);
        at = end + 1;
    }
    return widest;
}

TEST_F(Cli, EveryHelpFitsSeventyNineColumns)
{
    std::vector<std::vector<std::string>> helps = {{"chanprog-cli", "--help"}};
    // Takes the names from the tool's own list, so a command added there is measured without a
    // change here.
    for (int i = 0; i < cli::command_count; ++i)
        helps.push_back({"chanprog-cli", cli::commands[i].name, "--help"});
    for (const std::vector<std::string>& args : helps) {
        const cli_test::Ran help = run_exactly(args);
        SCOPED_TRACE(args[1]);
        EXPECT_EQ(help.status, 0);
        // An empty help would pass the width check, so a least size is asked too.
        EXPECT_GT(help.out.size(), 100u);
        EXPECT_LE(widest_line(help.out), 79u) << help.out;
        // A tab counts as one byte in widest_line but can fill several columns on the screen.
        EXPECT_EQ(help.out.find('\t'), std::string::npos);
    }
    // A usage line too long for one line goes on with the operands, under
    // the options.
    const std::string restore = run_exactly({"chanprog-cli", "restore", "--help"}).out;
    // On one line this would be 82 columns wide, three over the limit of 79.
    EXPECT_EQ(restore.rfind("Usage: chanprog-cli [--port PORT] [--delay N] restore\n"
                            "                    [--fast] [--no-backup] IMAGE\n\n",
                            0),
              0u)
        << restore;
    // This one comes to 78 columns, so it stays on one line.
    EXPECT_EQ(run_exactly({"chanprog-cli", "verify", "--help"})
                  .out.rfind("Usage: chanprog-cli [--port PORT] [--delay N] verify [--strict] [--json] TABLE\n\n", 0),
              0u);
}

TEST_F(Cli, OptionsGoBeforeOrAfterTheCommandAndTakeTheirValueEitherWay)
{
    fake::RadioWriter radio{1};
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"chanprog-cli", "--delay", "7", "info"},
             {"chanprog-cli", "info", "--delay=7"},
             {"chanprog-cli", "--port=LPT1", "info", "--delay", "7"},
         }) {
        delay_time = 0;
        const cli_test::Ran r = run_exactly(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(delay_time, 7u);
    }
}

TEST_F(Cli, TheDelayTakesEveryThirtyTwoBitCountAndNoMore)
{
    dir.write("t.txt", cli_test::table_file({}));
    struct Case {
        const char* value;
        bool taken;
        std::uint32_t delay;
    };
    // 4294967295 is 2^32 - 1, the largest count taken. The longer values guard against wrapping:
    // in 32 bits 9999999999 would become 1410065407 and 42949672950 would become 4294967286, both
    // of which look like valid delays.
    const Case cases[] = {
        {"0", true, 0},           {"4294967295", true, 4294967295u}, {"4294967296", false, 0},
        {"9999999999", false, 0}, {"42949672950", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // 1 is not a delay in the table, so it shows both that a taken value was stored and that a
        // refused one left the old value alone.
        delay_time = 1;
        const cli_test::Ran r = run_exactly({"chanprog-cli", "--delay", c.value, "diff", path("t.txt"), path("t.txt")});
        if (c.taken) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(delay_time, c.delay);
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(
                r.err.find(std::string("--delay must be a whole number from 0 to 4294967295, not '") + c.value + "'\n"),
                std::string::npos)
                << r.err;
            EXPECT_EQ(delay_time, 1u);
        }
    }
}

TEST_F(Cli, APortThatIsNotFittedIsNamed)
{
    fake::RadioWriter radio{1};
    // lpt2 is a valid name in small letters too, so this is no usage error: the status is 1 and
    // not 2, and the message names the port in capitals. The run must not fall back on the writer
    // at LPT1.
    const cli_test::Ran r = run({"--port", "lpt2", "info"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("chanprog-cli: info: LPT2 Is Not Installed\n"), std::string::npos) << r.err;
    EXPECT_EQ(radio.bus_events(), "");
}

}  // namespace
