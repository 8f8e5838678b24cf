// DOS drives on the host. C: is the host root; further drives stand for host
// folders named by the setting CHANPROG_DRIVES ("D=/media/usb,H=/home/dealer").
// Drives are numbered 0 for A: to 25 for Z:; where a call takes 0 for the
// current drive, 1 is A:.
#pragma once
#include <cstdint>
#include <string>

namespace dos {

constexpr int drive_c = 2;

struct DriveSetting {
    std::string folders[26];  // host folder of each drive, "" for none
    std::string error;        // a setting that makes no sense: why
};

// value: the setting's text, null when it is unset. Entries are LETTER=FOLDER,
// separated by commas; the folder must be absolute, C: cannot be given and no
// letter twice. A folder need not exist: its drive is there, and empty.
DriveSetting drive_setting(const char* value);

// Reads CHANPROG_DRIVES; a setting that makes no sense is refused on the
// standard error, and the program ends with status 1.
void install_drives();

// The current drive.
int getdisk();
// Makes drive current when it exists; returns the number of drive letters.
int setdisk(int drive);

// The current directory of drive (0 current, 1 A:) without drive and leading
// backslash, such as "DATA\TABLES" or "" for the root: 0, or -1 when the
// drive does not exist.
int getcurdir(int drive, std::string& directory);

// The host folder a drive stands for, "" when there is no such drive.
std::string drive_folder(int drive);
// The current directory of an existing drive as a host path.
std::string drive_current_folder(int drive);

// Free space of the file system that holds a file or folder. On the host a
// drive letter no longer means one disk, so the name says which.
struct dfree {
    std::uint64_t df_avail;  // free clusters for the user
    std::uint64_t df_total;  // all clusters
    unsigned df_bsec;        // bytes per sector
    unsigned df_sclus;       // sectors per cluster; 0xFFFF when it cannot be read
};
void getdfree(const char* name, dfree* table);

}  // namespace dos
