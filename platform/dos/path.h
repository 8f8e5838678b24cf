// DOS file names on the host: "C:" is the host root and further drives are
// host folders (platform/dos/drive.h), "\" and "/" both separate, and each
// name component is looked up in the spelling given, else without regard
// to case.
#pragma once
#include <climits>
#include <string>

namespace dos {

// The host path a DOS name stands for; "" when its drive does not exist.
// Relative names are taken against the drive's current directory, for C:
// the host's. A component that exists in another letter case resolves to
// that entry (an exact match wins); one that does not exist is kept as
// written, so new files can be created. ".." stops at the drive's root.
std::string host_path(const std::string& dos_name);

// The full DOS name of the entry a name stands for, in the host's own
// spelling, as DOS's TRUENAME gives it: "C:" followed by host_path(dos_name).
// "" when the drive does not exist.
std::string truename(const std::string& dos_name);

// The drive a DOS name is on: its own letter, else the current drive.
int name_drive(const std::string& dos_name);

// The DOS name of a host path: "C:" followed by the path with "\" separators.
std::string dos_name(const std::string& host_path);

// Room for the full DOS name of any file the host can open: "C:", a host
// path of up to PATH_MAX - 1 bytes and the NUL. DOS itself allowed 80.
constexpr int max_path = PATH_MAX + 2;
// Room for one name in a host folder, as long as the host allows.
constexpr int max_name = NAME_MAX + 1;

// The DOS name of the running program, from the host's record of it.
std::string program_path();

}  // namespace dos
