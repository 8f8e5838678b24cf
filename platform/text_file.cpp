#include "platform/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

std::optional<std::string> read_text(const char* path, std::size_t max)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string raw;
    char buffer[512];
    // Each character kept comes from at most two bytes (CR LF), and a final CR
    // needs the byte after it.
    while (raw.size() <= 2 * max) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        raw.append(buffer, std::size_t(n));
    }
    ::close(fd);
    std::string text;
    for (std::size_t i = 0; i < raw.size() && text.size() < max; ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
            text += raw[i];
    return text;
}

}  // namespace pc
