// Test hooks of DOS files, folders and drives: faults planted in host calls,
// and files, folders and free space that stand in for the host's. For tests
// and fuzz targets only; the programs never set them.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/host_call.h"

namespace dos {

// The n-th next host call of the kind (1: the very next) fails with
// host_errno, once; n = 0 disarms.
void fail_host_call(HostCall call, int n, int host_errno);

// fopen for reading opens these, by host path, as fmemopen would, instead of
// the host's files; a path not in it cannot be opened. Writing goes to the
// host as ever. Null gives the host's files back.
using FakeFiles = std::unordered_map<std::string, std::string>;
void fake_files(const FakeFiles* files);

// host_path reads folders from here, by their host paths, instead of the host
// ("/" the root); a folder not in it cannot be read. Null gives the host's
// back.
using FakeFolders = std::unordered_map<std::string, std::vector<std::string>>;
void fake_folders(const FakeFolders* folders);

// getdfree reports these figures from now on; null gives the host's back.
void fake_dfree(const dfree* figures);

}  // namespace dos
