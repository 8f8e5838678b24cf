/*
 * Asks isatty about the stream's descriptor, if it has one.
 */
#include "platform/host/stream.h"

#include <unistd.h>

namespace pc {

bool is_terminal(std::FILE* stream)
{
    const int fd = fileno(stream);
    return fd >= 0 && isatty(fd);
}

}  // namespace pc
