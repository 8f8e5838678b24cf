// DOS file names on the host: "C:" is the host root and further drives are
// host folders (platform/dos/drive.h), "\" and "/" both separate, and each
// name component is looked up without regard to case.
#pragma once
#include <string>

namespace dos {

// The host path a DOS name stands for; "" when its drive does not exist.
// Relative names are taken against the drive's current directory, for C:
// the host's. A component that exists in another letter case resolves to
// that entry (an exact match wins); one that does not exist is kept as
// written, so new files can be created. ".." stops at the drive's root.
std::string host_path(const std::string& dos_name);

// The drive a DOS name is on: its own letter, else the current drive.
int name_drive(const std::string& dos_name);

// The DOS name of a host path: "C:" followed by the path with "\" separators.
std::string dos_name(const std::string& host_path);

// Room for a full DOS name of a file in a host folder. DOS itself allowed
// 80, which deep host folders exceed.
constexpr int max_path = 256;

// The DOS name of the running program, from the host's record of it.
std::string program_path();

}  // namespace dos
