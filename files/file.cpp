#include "files/file.h"

#include "channel/channel.h"
#include "files/table_file.h"
#include "platform/dos_file.h"
#include "tui/stdpanel/confirm.h"

char filename[dos::max_path] = "UNTITLED";
char filespec[13] = "*.*";

void save_file()
{
    if (dos::access(filename, 0) == 0 && !is_directory(filename) &&
        !confirmation_panel(8, "File Exists.  Overwrite?"))
        return;
    save_it();
}

int is_directory(const char* name)
{
    unsigned attributes;
    return dos::get_file_attributes(name, &attributes) == 0 && (attributes & dos::attribute_directory) != 0;
}
