#include <cstdio>
#include <string>

#include "app/clock.h"
#include "app/command_line.h"
#include "app/startup.h"
#include "platform/dos/drive.h"
#include "platform/dos/own_files.h"
#include "platform/term/boot.h"
#include "platform/parport/parport.h"
#include "radio/report.h"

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
    screen_keeps_backups = 1;
    run_chanprog(argc, argv, dos::program_directory().c_str());
    return 0;
}
