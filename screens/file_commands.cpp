#include "screens/file_commands.h"

#include <cstdio>
#include <string>

#include "files/current_file.h"
#include "files/file.h"
#include "platform/dos/file.h"
#include "screens/table_files.h"
#include "screens/unsaved_guard.h"
#include "tui/key_hints.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/stdpanel/confirm.h"
#include "tui/stdpanel/filehelp.h"

History filename_history = {0, 0, nullptr};

namespace {

// The working copies of filename and filespec that one command fills.
struct file_choice {
    char name[file_name_size];
    char spec[file_spec_size];
};

file_choice current_choice()
{
    file_choice c;
    std::snprintf(c.name, sizeof c.name, "%s", filename);
    std::snprintf(c.spec, sizeof c.spec, "%s", filespec);
    return c;
}

// Runs the file prompt with the field hints on row 24; the key that closed it.
unsigned ask_for_file(const char* title, file_choice& c)
{
    screen_element* hint_line = save_key_hints();
    put_marked_row(help_row, field_key_hints);
    // The name keeps the host's spelling here: it is looked up in it.
    const unsigned key = file_panel(title, 1, c.name, c.spec, &filename_history, 0, nullptr);
    restore_key_hints(hint_line);
    return key;
}

// 0 when name is an existing file and the user does not want it replaced.
int may_replace(const char* name)
{
    return dos::access(name, 0) != 0 || is_directory(name) || confirmation_panel(8, "File Exists.  Overwrite?");
}

}  // namespace

void open_file(const char* file)
{
    if (!are_you_sure_dialog())
        return;
    file_choice c = current_choice();
    if (file)
        load_table(file, c.spec);
    else if (ask_for_file("OPEN FILE", c) != key_esc)
        load_table(c.name, c.spec);
}

void save_file()
{
    if (may_replace(current_file().c_str()))
        save_it();
}

void saveas_file()
{
    file_choice c = current_choice();
    if (ask_for_file("SAVE FILE AS", c) == key_esc)
        return;
    const std::string file = table_file_named(c.name);
    if (!may_replace(file.c_str()))
        return;
    // The new file is had before the name changes, and the old file stays
    // whole until the new one is complete.
    dos::File* fp = open_table_output(file.c_str());
    if (!fp)
        return;
    name_current_file(c.name, file);
    std::snprintf(filespec, sizeof filespec, "%s", c.spec);
    update_title();
    write_table(fp);
}

int is_directory(const char* name)
{
    unsigned attributes;
    return dos::get_file_attributes(name, &attributes) == 0 && (attributes & dos::attribute_directory) != 0;
}
