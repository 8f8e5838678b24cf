// chanprog's arguments: a channel table to open at once, or --help or
// --version, which are answered without a terminal. "--" ends the options,
// so that "chanprog -- --help" opens a table of that name.
#pragma once
#include <cstdio>

struct CommandLine {
    enum class Request { run, help, version } request = Request::run;
    const char* file = nullptr;  // the table to open, or null; further arguments are ignored
};

CommandLine read_command_line(int argc, char** argv);

// What --help or --version prints.
void print_request(CommandLine::Request request, std::FILE* to);
