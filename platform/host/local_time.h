// The host's local time of day, for names that sort by when they were made.
#pragma once
#include <string>

namespace pc {

// "YYYYMMDD-HHMMSS", now.
std::string local_time_stamp();

}  // namespace pc
