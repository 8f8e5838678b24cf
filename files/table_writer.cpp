#include "channel/channel.h"
#include "channel/option_settings.h"
#include "files/table_file.h"
#include "platform/dos/safe_save.h"

file_outcome create_table_file(const char* name, dos::File** fp)
{
    // The old file stays as it was unless the new one is complete, so a full
    // disk or a crash half-way loses nothing.
    *fp = dos::fopen_replacement(name, "wt");
    return *fp ? file_outcome{} : file_outcome{"Cannot Open File For Output"};
}

file_outcome write_table_file(dos::File* fp)
{
    if (!print_table(fp))
        return {"Error Writing File; Not Saved"};
    is_saved = 1;
    return {};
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
