// DOS directory search (find first, find next) over a host folder. The host
// lists a folder in the order of its hash, where DOS gave creation order, so
// a search returns its entries in a fixed order of its own: "." and ".."
// first, then the names compared without regard to case. A drive's root has
// neither "." nor "..".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dos {

constexpr int error_file_not_found = 2;
constexpr int error_path_not_found = 3;
constexpr int error_access_denied = 5;
constexpr int error_no_more_files = 18;

// A file's date and time in local time.
struct file_time {
    int year;    // such as 1998
    int month;   // 1 to 12
    int day;     // 1 to 31
    int hour;    // 0 to 23
    int minute;  // 0 to 59
};

struct found_file {
    std::string name;     // the host's whole name, which need not be 8.3
    unsigned attributes;  // attribute_* of platform/dos/file.h
    std::int64_t size;    // bytes
    file_time time;       // of the last change
};

// The entry found last, and what the search still holds.
struct ffblk {
    found_file file;
    std::vector<found_file> rest;  // the entries still to come, last first
};

// pattern: a folder and a file pattern, such as "C:\DATA\*.TAB". Hidden,
// system and directory entries are found only when attributes names them;
// read-only and archive ones always. 0 with the first entry in block, else
// error_path_not_found (the folder is missing), error_access_denied (it
// cannot be read) or error_file_not_found (nothing matches).
int findfirst(const char* pattern, ffblk* block, unsigned attributes);
// 0 with the next entry in block, or error_no_more_files.
int findnext(ffblk* block);

// DOS wildcards, letters in either case: "*" any run of characters, "?" one
// character or none at the end of a part. The name and the pattern split at
// their last point into name and extension, matched part by part, so "*.*"
// matches every name, with or without a point, and "CH" only "CH".
bool matches_pattern(const std::string& pattern, const std::string& name);

}  // namespace dos
