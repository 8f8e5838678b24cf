/*
 * Turns a handler's answer into a return value: critical_error() calls the installed handler,
 * hardresume() throws the answer out of it and the catch picks it up.
 */
#include "platform/dos/critical.h"

#include <cerrno>

namespace dos {

namespace {

CriticalErrorHandler installed = nullptr;

struct Resume {
    int answer;
};

}  // namespace

void harderr(CriticalErrorHandler handler)
{
    installed = handler;
}

// To be called only from a handler running under critical_error(), the one place that can catch
// Resume by its type.
void hardresume(int answer)
{
    throw Resume{answer};
}

int critical_error(int errval, unsigned allowed)
{
    if (!installed)
        return answer_fail;
    try {
        installed(errval, allowed, 0);
    } catch (const Resume& r) {
        return r.answer;
    }
    return answer_fail;  // a handler that returns instead of resuming
}

int critical_code(int host_errno)
{
    switch (host_errno) {
    case EROFS: return 0;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return 2;
    case EIO: return 12;
    default: return -1;
    }
}

}  // namespace dos
