#include "files/file.h"

#include <string>

#include "channel/channel.h"
#include "channel/unsaved_guard.h"
#include "files/table_file.h"
#include "platform/dos/file.h"
#include "tui/key_hints.h"
#include "tui/init.h"
#include "tui/stdpanel/confirm.h"

char filename[dos::max_path] = "UNTITLED";
char filespec[13] = "*.*";

void open_file(const char* file)
{
    // Only the file prompt asks for a name, and it is not part of the
    // program yet: without one there is nothing to open.
    if (!file)
        return;
    if (!are_you_sure_dialog())
        return;
    screen_element* hint_line = save_key_hints();
    put_marked_row(help_row, field_key_hints);
    std::string name = file;
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    restore_key_hints(hint_line);
    load_table(name.c_str(), filespec);
}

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
