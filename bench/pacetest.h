// pacetest: times the benchmark block and reports the speed ratio to the
// first NEC PC-9801. Needs the emulated DOS machine started.
#pragma once
#include <cstdio>

namespace bench {

// The program's main sequence; the exit status.
int pacetest(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace bench
