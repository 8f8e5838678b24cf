/*
 * Runs read_command_line over a table of argument lists and compares the request and the file it
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Request = CommandLine::Request;

TEST(ChanprogArguments, OnlyTheFirstArgumentCanAskAndTwoDashesEndTheOptions)
{
    struct Case {
        std::vector<std::string> args;
        Request request;
        const char* file;  // null: none
    };
    // Only the first "--" is taken away, so in "--", "--", "x" the second one is the file name.
    const Case cases[] = {
        {{}, Request::run, nullptr},
        {{"--help"}, Request::help, nullptr},
        {{"--version"}, Request::version, nullptr},
        {{"--help", "table.txt"}, Request::help, nullptr},
        {{"table.txt"}, Request::run, "table.txt"},
        {{"table.txt", "--help"}, Request::run, "table.txt"},  // further arguments are ignored
        {{"--", "--help"}, Request::run, "--help"},
        {{"--", "--version"}, Request::run, "--version"},
        {{"--"}, Request::run, nullptr},
        {{"--", "--", "x"}, Request::run, "--"},
        {{"--helpme"}, Request::run, "--helpme"},
        {{"-help"}, Request::run, "-help"},
        {{"-"}, Request::run, "-"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"chanprog"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // These pointers reach into the strings of words, which must not grow or move once argv is
        // built.
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        // argc does not count this null, as with the argv that main gets.
        argv.push_back(nullptr);
        const CommandLine line = read_command_line(int(words.size()), argv.data());
        const std::string shown = words.size() > 1 ? words[1] : "(none)";
        EXPECT_EQ(line.request, c.request) << shown;
        // EXPECT_STREQ holds two null pointers equal, so the cases without a file are checked too.
        EXPECT_STREQ(line.file, c.file) << shown;
    }
}

}  // namespace
