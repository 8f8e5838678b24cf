// The same Dhrystone 1.1 loop on ordinary objects and pointers, without the
// block: the reference the block's speed is compared with.
#pragma once
#include <cstdint>

#include "bench/dhrystone.h"

namespace bench {

struct PlainSpace {
    using Int = std::int16_t;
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
};

using PlainGlobals = dhry::Globals<std::int16_t, PlainSpace::PtrOf>;
using PlainLocals = dhry::Locals<std::int16_t>;

// Globals with the three strings in place, as the program starts.
PlainGlobals plain_globals();
void run_plain(PlainGlobals& g, PlainLocals& l, int loops);

}  // namespace bench
