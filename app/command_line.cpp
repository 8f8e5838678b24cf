/*
 * Turns the argument vector into one CommandLine value and writes the answers that need no full
 * screen. main parses to decide whether to answer and stop, and run_chanprog parses the same
 * arguments again for the table name, so parsing changes nothing and keeps no state. The first
 * argument decides the case, and the second counts only after "--".
 */
#include "app/command_line.h"

#include <cstring>

CommandLine read_command_line(int argc, char** argv)
{
    CommandLine line;
    const char* first = argc > 1 ? argv[1] : nullptr;
    // Options must match whole: "--help" asks for help, while "-h" reaches the last branch and is
    // taken as a table name. The name kept is a pointer into argv, not a copy.
    if (first && std::strcmp(first, "--help") == 0)
        line.request = CommandLine::Request::help;
    else if (first && std::strcmp(first, "--version") == 0)
        line.request = CommandLine::Request::version;
    else if (first && std::strcmp(first, "--") == 0)
        line.file = argc > 2 ? argv[2] : nullptr;
    else
        line.file = first;
    return line;
}

void print_request(CommandLine::Request request, std::FILE* to)
{
    if (request == CommandLine::Request::version) {
        std::fputs("chanprog " CHANPROG_VERSION "\n", to);
        return;
    }
    // Each request other than version ends up here. fputs takes the text as it stands, so a
    // percent sign would need no doubling.
    std::fputs("Usage: chanprog [FILE]\n"
               "       chanprog -- FILE      (a FILE whose name begins with \"-\")\n\n"
               "Edits the 200 memory channels of Kavrel HX 460/570 radios and programs them\n"
               "through the UDL-4 writer on a printer port: a full-screen program of 80 x 25\n"
               "on this terminal. FILE, a channel table, is opened at once.\n\n"
               "Settings:\n"
               "  CHANPROG_LPT1..3    what stands behind each printer port: sim:PATH (the\n"
               "                      simulated writer with its radio image), sim:, none, or a\n"
               "                      device such as /dev/parport0\n"
               "  CHANPROG_ADAPTER    mono or colour\n"
               "  CHANPROG_MOUSE      off leaves the mouse to the terminal (on without it)\n"
               "  CHANPROG_DRIVES     drives for host folders, such as D=/media/usb\n"
               "  CHANPROG_SIM_TRACE  a file for a VCD trace of the simulated writer's lines\n"
               "  XDG_CONFIG_HOME, XDG_DATA_HOME, HOME\n"
               "                      where ARV.CFG (installed) and the sim: image are kept\n\n"
               "Options:\n"
               "  --help     this text\n"
               "  --version  the version\n\n"
               "The manual: man chanprog (in the source tree: man -l data/man/chanprog.1),\n"
               "and F1 in the program. chanprog-cli drives the radio from scripts.\n",
               to);
}
