#include "screens/screen_report.h"

#include <cstdint>
#include <cstdio>

#include "files/current_file.h"
#include "platform/parport/parport.h"
#include "radio/backup.h"
#include "radio/journal.h"
#include "screens/progress.h"
#include "screens/status.h"
#include "screens/unsaved_guard.h"
#include "tui/draw.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/stdpanel/error.h"
#include "tui/window.h"

namespace {

struct Line {
    int row, column;
    const char* text;
};

constexpr Line warning[] = {
    {4, 12, "You are attempting to program a channel that exceeds the"},
    {5, 12, "maximum channel capacity of your radio."},
    {7, 12, "Please contact the nearest Kavrel dealer for a memory"},
    {8, 12, "channel expansion, or only program channels upto the"},
    {9, 12, "channel capacity listing in the RADIO INFORMATION box."},
    {11, 12, "For the dealer nearest you, please contact Kavrel"},
    {12, 12, "Electronics at:"},
    {14, 27, "Kavrel Electronics Ltd."},
    {15, 27, "Dealer Service Department"},
    {16, 27, "17 Tellow Quay, Marnhaven"},
    {17, 27, "Telephone (555) 555-0147"},
    {19, 26, "<Press ANY key to continue>"},
};

}  // namespace

void ScreenReport::begin(const char* title)
{
    panel = open_progress(title);
    last_done = -1;
    stop_text = nullptr;
    backup.clear();
}

void ScreenReport::status(const char* text)
{
    put_dialog(panel, 1, 3, text);
}

void ScreenReport::unit(const char* status, int i)
{
    printf_dialog(panel, 1, 3, status, i);
}

void ScreenReport::done(int i, int count)
{
    show_progress(panel, i, count);
    last_done = i;
}

int ScreenReport::stop_asked()
{
    if (!my_poll_keyboard())
        return 0;
    GETKEY();
    return 1;
}

void ScreenReport::stopped(const char* text)
{
    stop_text = text;
}

// The file name alone fits the panel, as for a stopped write.
void ScreenReport::unfinished_write(const WriteRecord& left)
{
    error_panel(left.backup.empty() ? "Last Write Unfinished; No Backup Was Kept Of Its Old Contents"
                                    : pc::path_message("Last Write Unfinished; Old Contents In Backup ",
                                                       left.backup.substr(left.backup.rfind('/') + 1))
                                          .c_str());
}

void ScreenReport::failed(const char* message)
{
    error_panel(message);
}

int ScreenReport::replace_table()
{
    return are_you_sure_dialog();
}

void ScreenReport::options_read()
{
    update_status();
}

void ScreenReport::capacity_warning()
{
    const unsigned char colour = color_data.error_color;
    Window win = create_window(3, 10, 18, 60, colour, colour, colour, "ERROR", 1, 2, 1, 0, 1);
    for (const Line& line : warning)
        put_text(line.row, line.column, line.text, colour, colour);
    my_getch();
    remove_window(win);
}

// A backup that cannot be read or kept does not stop the write: the screen
// has nowhere to say so without changing what the user knows it shows. A
// journal record that cannot be kept in the folder does, with its panel: a
// write cut short without it would leave the radio torn unseen. Without a
// home folder for either the write goes on as it always did.
int ScreenReport::before_write()
{
    if (!keeps_backups || backup_folder().empty())
        return 1;
    std::uint8_t image[eeprom_bytes];
    std::string ignored;
    if (read_eeprom(image))
        backup = save_backup(image, ignored);
    return begin_record(current_file(), backup, *this);
}

// Said once the radio is let go, so that a half-written radio never looks
// like a finished one.
void ScreenReport::tell_stopped() const
{
    // Keys typed after the one that stopped it would close the panel unread.
    while (my_poll_keyboard())
        GETKEY();
    char text[80];
    std::snprintf(text, sizeof text, stop_text, last_done);
    error_panel(text);
    // The file name alone fits the panel; the help names the backup folder.
    if (!backup.empty())
        error_panel(
            pc::path_message("The Radio's Old Contents Are In The Backup ", backup.substr(backup.rfind('/') + 1))
                .c_str());
}

void ScreenReport::end()
{
    remove_dialog(panel);
    panel = nullptr;
    drop_clicks();
    if (stop_text)
        tell_stopped();
}
