#include "radio/backup.h"

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/host/local_time.h"
#include "platform/host/xdg.h"
#include "platform/parport/parport.h"
#include "radio/block.h"

namespace {

constexpr int run = 16;

// name.bin, or name-2.bin and on when that is taken.
std::string free_name(const std::string& folder, const std::string& name)
{
    std::string path = folder + "/" + name + ".bin";
    for (int n = 2; dos::access(dos::dos_name(path).c_str(), 0) == 0; ++n)
        path = folder + "/" + name + "-" + std::to_string(n) + ".bin";
    return path;
}

}  // namespace

int read_eeprom(std::uint8_t* image)
{
    for (int at = 0; at < eeprom_bytes; at += run)
        if (!sequential_read(image + at, std::uint16_t(at), run) && !sequential_read(image + at, std::uint16_t(at), run))
            return 0;
    return 1;
}

ImageWrite write_image_file(const char* name, const std::uint8_t* image)
{
    dos::File* file = dos::fopen_replacement(name, "wb");
    if (!file)
        return ImageWrite::not_opened;
    const bool written = dos::fwrite(image, 1, eeprom_bytes, file) == std::size_t(eeprom_bytes);
    return dos::fclose(file) == 0 && written ? ImageWrite::written : ImageWrite::not_written;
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

std::string save_backup(const std::uint8_t* image, std::string& error)
{
    const std::string folder = backup_folder();
    if (folder.empty()) {
        const std::string home = pc::home_fault();
        error = "No Folder For Backups: " + (home.empty() ? "Neither XDG_DATA_HOME Nor HOME Is Set" : home);
        return "";
    }
    if (!pc::make_user_folder(folder)) {
        error = pc::path_message("Cannot Make The Backup Folder ", folder);
        return "";
    }
    const std::string path = free_name(folder, pc::local_time_stamp());
    if (write_image_file(dos::dos_name(path).c_str(), image) != ImageWrite::written) {
        error = pc::path_message("Cannot Write The Backup ", path);
        return "";
    }
    return path;
}
