/*
 * Brings up drives, host and printer ports in that order, calibrates on the plain console, and
 * then hands over to the windowed program.
 */
#include "app/clock.h"
#include "app/startup.h"
#include "platform/dos/drive.h"
#include "platform/dos/own_files.h"
#include "platform/term/boot.h"
#include "platform/parport/parport.h"
#include "radio/report.h"

int main(int argc, char** argv)
{
    dos::install_drives();
    pc::boot_host();
    pc::install_printer_ports();
    run_calibration();
    screen_keeps_backups = 1;
    run_chanprog(argc, argv, dos::program_directory().c_str());
    return 0;
}
