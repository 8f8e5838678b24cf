/*
 * Formats the current time with localtime_r and strftime; the 15 characters fit the buffer easily.
 */
#include "platform/host/local_time.h"

#include <ctime>

namespace pc {

std::string local_time_stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace pc
