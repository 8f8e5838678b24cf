#include "channel/channel.h"
#include "channel/option_settings.h"
#include "files/current_file.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/dos/safe_save.h"
#include "tui/stdpanel/error.h"

void save_it()
{
    if (dos::File* fp = open_table_output(current_file().c_str()))
        write_table(fp);
}

dos::File* open_table_output(const char* name)
{
    // The old file stays as it was unless the new one is complete, so a full
    // disk or a crash half-way loses nothing.
    dos::File* fp = dos::fopen_replacement(name, "wt");
    if (!fp)
        error_panel("Cannot Open File For Output");
    return fp;
}

void write_table(dos::File* fp)
{
    if (!print_table(fp)) {
        error_panel("Error Writing File; Not Saved");
        return;
    }
    is_saved = 1;
}

int print_table(dos::File* fp)
{
    bool written = dos::fprintf(fp, "LCD Display: %s\nProtect: %s\n\n%s\n", lcd_display == 1 ? "Channel" : "Frequency",
                                write_protect == 1 ? "Yes" : "No", table_title) >= 0;
    for (int n = 0; written && n < channel_count; ++n)
        if (!is_blank_channel(channel_list[n]))
            written = dos::fprintf(fp, "%s\n", channel_list[n]) >= 0;
    const bool closed = dos::fclose(fp) == 0;
    return written && closed;
}
