// The same Dhrystone 1.1 loop built the ordinary way: int, real pointers and
// the C library's strcpy and strcmp, outside any block. The reference the
// block's speed is compared with.
#pragma once
#include <cstring>

#include "bench/dhrystone.h"

namespace bench {

struct PlainSpace {
    using Int = int;
    template <class R>
    using PtrOf = R*;

    template <class R>
    R& rec(R* p)
    {
        return *p;
    }
    template <class R>
    R* ptr(R& r)
    {
        return &r;
    }
    static void copy_string(char* to, const char* from) { std::strcpy(to, from); }
    static int compare_strings(const char* a, const char* b) { return std::strcmp(a, b); }
};

using PlainGlobals = dhry::Globals<int, PlainSpace::PtrOf>;
using PlainLocals = dhry::Locals<int>;

// Globals with the three strings in place, as the program starts.
PlainGlobals plain_globals();
void run_plain(PlainGlobals& g, PlainLocals& l, int loops);

}  // namespace bench
