// Dates a test file: its modification time, given in local time.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace fake {

inline bool set_local_time(const std::string& path, int year, int month, int day, int hour, int minute)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    const timespec times[2] = {{t, 0}, {t, 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace fake
