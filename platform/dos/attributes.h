// The DOS attributes of a host file, from its permissions and its name.
#pragma once
#include <sys/stat.h>

#include <string>

namespace dos {

// The read-only attribute: DOS refuses to write such a file, whoever asks.
bool is_read_only(const std::string& path, const struct stat& st);

// Directory or archive; read-only without write permission; hidden for a
// name that begins with a point.
unsigned host_attributes(const std::string& path, const struct stat& st);

}  // namespace dos
