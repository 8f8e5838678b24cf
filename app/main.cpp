/*
 * Starts the program in a fixed order: arguments, drives and folders, host and printer ports,
 * calibration, then the full-screen program. A request for help or version, or a folder fault,
 * returns before the later steps.
 */
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/startup.h"
#include "calibration/clock.h"
#include "platform/dos/drive.h"
#include "platform/dos/own_files.h"
#include "platform/term/boot.h"
#include "platform/parport/parport.h"

int main(int argc, char** argv)
{
    const CommandLine line = read_command_line(argc, argv);
    if (line.request != CommandLine::Request::run) {  // answered before the terminal or pacetest is needed
        print_request(line.request, stdout);
        return 0;
    }
    dos::install_drives();
    if (const std::string fault = dos::own_folders_fault(); !fault.empty()) {
        std::fprintf(stderr, "chanprog: %s\n", fault.c_str());
        return 1;
    }
    pc::boot_host();
    pc::install_printer_ports();
    run_calibration();
    // The arguments go along because run_chanprog parses them again for the table name; it copies
    // the folder into program_dir.
    run_chanprog(argc, argv, dos::program_directory().c_str(), true);
    return 0;
}
