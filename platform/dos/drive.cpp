/*
 * Keeps a table of 26 host folders, one for each drive letter, and the number of the current
 * drive. install_drives fills the table from the text that drive_setting parses, or ends the
 * program; before that only C: exists. The other calls look drives up there, and an empty folder
 * means that there is no such drive. The current directory of C: is that of the process itself,
 * while another drive stays at its folder.
 */
#include "platform/dos/drive.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/dos/path.h"
#include "platform/dos/testing.h"
#include "platform/host/escape.h"

namespace dos {

namespace {

constexpr int drive_count = 26;

struct Drives {
    std::string folders[drive_count] = {"", "", "/"};
    int current = drive_c;
};

Drives& drives()
{
    // Built at the first call, so the table is ready however early in the program it is asked for.
    static Drives d;
    return d;
}

std::optional<dfree> faked;

bool exists(int drive)
{
    // The range is tested first, as drive is also the index.
    return drive >= 0 && drive < drive_count && !drives().folders[drive].empty();
}

// 0 stands for the current drive, 1 for A:.
int drive_of(int number)
{
    // Number 3 gives index 2, C:. A negative number stays negative, and exists turns it down.
    return number == 0 ? drives().current : number - 1;
}

std::string host_current_directory()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        return "/";
    return buffer;
}

std::string entry_error(std::string_view entry, const char* why)
{
    return "CHANPROG_DRIVES: \"" + std::string(entry) + "\" " + why;
}

}  // namespace

DriveSetting drive_setting(const char* value)
{
    DriveSetting s;
    s.folders[drive_c] = "/";
    std::string_view rest = value ? value : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        // The last entry has no comma: substr took it whole, and an empty rest ends the loop.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (entry.empty())
            continue;
        const char letter = entry[0];
        const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
        if (!is_letter || entry.size() < 2 || entry[1] != '=') {
            s.error = entry_error(entry, "is not LETTER=FOLDER, such as D=/media/usb");
            return s;
        }
        // Bit 20h makes an ASCII capital small, so "D" and "d" both give 3.
        const int drive = (letter | 0x20) - 'a';
        std::string folder(entry.substr(2));
        // "/media/usb/" becomes "/media/usb"; a lone "/" stays.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (folder.empty() || folder[0] != '/') {
            s.error = entry_error(entry, "does not name an absolute folder");
            return s;
        }
        // Tested before the duplicate check, which would otherwise report C: as named twice, its
        // folder being set from the start.
        if (drive == drive_c) {
            s.error = entry_error(entry, "cannot be given: C: is the host root");
            return s;
        }
        if (!s.folders[drive].empty()) {
            s.error = entry_error(entry, "names a drive a second time");
            return s;
        }
        s.folders[drive] = folder;
    }
    return s;
}

void install_drives()
{
    DriveSetting s = drive_setting(std::getenv("CHANPROG_DRIVES"));
    if (!s.error.empty()) {
        std::fprintf(stderr, "chanprog: %s\n", pc::escaped(s.error).c_str());
        std::exit(1);
    }
    std::copy(std::begin(s.folders), std::end(s.folders), std::begin(drives().folders));
}

int getdisk()
{
    return drives().current;
}

int setdisk(int drive)
{
    // A drive that does not exist leaves the current one as it was, and the result is 26 all the
    // same.
    if (exists(drive))
        drives().current = drive;
    return drive_count;
}

int getcurdir(int drive, std::string& directory)
{
    const int d = drive_of(drive);
    if (!exists(d))
        return -1;
    directory.clear();
    if (d == drive_c) {
        const std::string name = dos_name(host_current_directory());
        // "C:\DATA" loses three characters and gives "DATA". The min keeps substr from throwing on
        // a shorter name.
        directory = name.substr(std::min<std::size_t>(3, name.size()));
    }
    return 0;
}

std::string drive_folder(int drive)
{
    return exists(drive) ? drives().folders[drive] : "";
}

std::string drive_current_folder(int drive)
{
    return drive == drive_c ? host_current_directory() : drive_folder(drive);
}

void getdfree(const char* name, dfree* table)
{
    if (faked) {
        *table = *faked;
        return;
    }
    struct statvfs fs;
    if (statvfs(host_path(name).c_str(), &fs) != 0) {
        *table = {0, 0, 0, 0xFFFF};
        return;
    }
    // One cluster of one sector: the host's fragment size says it all.
    *table = {std::uint64_t(fs.f_bavail), std::uint64_t(fs.f_blocks), unsigned(fs.f_frsize), 1};
}

void fake_dfree(const dfree* figures)
{
    // The figures are copied, so the caller's need not last; null brings back those of the host.
    faked = figures ? std::optional<dfree>(*figures) : std::nullopt;
}

}  // namespace dos
