/*
 * Formats the host's current local time through one helper, to which each public function passes
 * its own pattern.
 */
#include "platform/host/local_time.h"

#include <ctime>

namespace pc {

namespace {

std::string local_time_as(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The longer pattern gives 19 characters and a null.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

std::string local_time_stamp()
{
    return local_time_as("%Y%m%d-%H%M%S");
}

std::string local_date_time()
{
    return local_time_as("%Y-%m-%d %H:%M:%S");
}

}  // namespace pc
