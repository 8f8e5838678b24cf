// The host's local time of day, for names that sort by when they were made
// and for the times a log keeps.
#pragma once
#include <string>

namespace pc {

// "YYYYMMDD-HHMMSS", now.
std::string local_time_stamp();
// "YYYY-MM-DD HH:MM:SS", now, as spreadsheets read a time.
std::string local_date_time();

}  // namespace pc
