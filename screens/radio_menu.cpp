/*
 * Wraps each transfer in a fresh ScreenReport, so no stop or backup state carries over between
 * commands.
 */
#include "screens/radio_menu.h"

#include "radio/radio_commands.h"
#include "screens/screen_report.h"

void screen_read_all()
{
    ScreenReport report(false);
    read_all(report);
}

void screen_write_all(bool keep_backups)
{
    ScreenReport report(keep_backups);
    write_all(report, WriteCycle::byte);
}
