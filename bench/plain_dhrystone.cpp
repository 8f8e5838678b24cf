/*
 * Binds the shared Dhrystone loop to native ints and pointers, working on the caller's globals and
 * locals.
 */
#include "bench/plain_dhrystone.h"

namespace bench {

PlainGlobals plain_globals()
{
    PlainGlobals g{};
    dhry::place_strings(g);
    return g;
}

void run_plain(PlainGlobals& g, PlainLocals& l, int loops)
{
    PlainSpace space;
    dhry::Program<PlainSpace>(space, g).run(l, loops);
}

}  // namespace bench
