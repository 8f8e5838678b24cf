/*
 * Puts the screen around the table file code: each outcome goes through shown_outcome, and the
 * title and STATUS box are redrawn only after a load that succeeded.
 */
#include "screens/table_files.h"

#include "files/current_file.h"
#include "files/table_file.h"
#include "screens/diagnostic.h"
#include "screens/file_commands.h"
#include "screens/status.h"

int load_table(const char* name, const char* pattern)
{
    if (!shown_outcome(read_table_file(name, pattern)))
        return 0;
    update_title();
    update_status();
    return 1;
}

void save_it()
{
    // On null the error panel has already been shown, so nothing is written.
    if (dos::File* fp = open_table_output(current_file().c_str()))
        write_table(fp);
}

dos::File* open_table_output(const char* name)
{
    dos::File* fp;
    shown_outcome(create_table_file(name, &fp));
    return fp;
}

void write_table(dos::File* fp)
{
    shown_outcome(write_table_file(fp));
}
