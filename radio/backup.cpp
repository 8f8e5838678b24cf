/*
 * Moves whole EEPROM images between the radio, image files and the backup folder. Reading fills
 * the caller's buffer page by page through sequential_read. Both file writers go through
 * write_image and differ in the mode they pass: one replaces the named file, the other claims a
 * name that is still free. save_backup finds and makes the folder, then hands a time-stamped name
 * to keep_new_image. Nothing here opens the radio connection, so read_eeprom needs it open
 * already.
 */
#include "radio/backup.h"

#include <cerrno>

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/safe_save.h"
#include "platform/host/local_time.h"
#include "platform/host/xdg.h"
#include "platform/parport/parport.h"
#include "radio/block.h"
#include "radio/retry.h"

namespace {

// More backups than anyone keeps in one second: beyond it something other
// than a taken name makes every name fail.
constexpr int most_names = 1000;

ImageWrite write_image(const char* name, const std::uint8_t* image, const char* mode)
{
    dos::File* file = dos::fopen_replacement(name, mode);
    if (!file)
        return ImageWrite::not_opened;
    const bool written = dos::fwrite(image, 1, eeprom_bytes, file) == std::size_t(eeprom_bytes);
    // The close stands first in the test so that it also runs after a short write; a close that
    // fails counts as not written.
    return dos::fclose(file) == 0 && written ? ImageWrite::written : ImageWrite::not_written;
}

}  // namespace

int read_eeprom(std::uint8_t* image)
{
    // Starts at multiples of 16, so the last of the 128 reads is at 2032. A failure leaves the
    // earlier pages in image.
    for (int at = 0; at < eeprom_bytes; at += page_size)
        if (!once_more_on_failure([&] { return sequential_read(image + at, std::uint16_t(at), page_size); }))
            return 0;
    return 1;
}

ImageWrite write_image_file(const char* name, const std::uint8_t* image)
{
    return write_image(name, image, "wb");
}

int read_image_file(const char* name, std::uint8_t* image, int room)
{
    dos::File* file = dos::fopen(name, "rb");
    if (!file)
        return -1;
    const std::size_t n = dos::fread(image, 1, std::size_t(room), file);
    dos::fclose(file);
    return int(n);
}

std::string backup_folder()
{
    const std::string folder = pc::user_folder("XDG_DATA_HOME", ".local/share");
    return folder.empty() ? folder : folder + "/backups";
}

std::string no_data_folder_reason()
{
    const std::string home = pc::home_fault();
    return home.empty() ? "Neither XDG_DATA_HOME Nor HOME Is Set" : home;
}

std::string keep_new_image(const std::string& folder, const std::string& stamp, const std::uint8_t* image,
                           std::string& error)
{
    std::string path;
    for (int n = 1; n <= most_names; ++n) {
        path = folder + "/" + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".bin";
        if (write_image(dos::dos_name(path).c_str(), image, "wbx") == ImageWrite::written)
            return path;
        // A taken name moves on to the next suffix, stamp.bin and then stamp-2.bin. Another error
        // is not about the name, so trying more of them would not help.
        if (errno != EEXIST)
            break;
    }
    error = pc::path_message("Cannot Write The Backup ", path);
    return "";
}

std::string save_backup(const std::uint8_t* image, std::string& error, const std::string& tag)
{
    const std::string folder = backup_folder();
    if (folder.empty()) {
        error = "No Folder For Backups: " + no_data_folder_reason();
        return "";
    }
    if (!pc::make_user_folder(folder)) {
        error = pc::path_message("Cannot Make The Backup Folder ", folder);
        return "";
    }
    return keep_new_image(folder, pc::local_time_stamp() + (tag.empty() ? "" : "-" + tag), image, error);
}
