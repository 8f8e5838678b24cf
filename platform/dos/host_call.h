// The host calls behind DOS files, retried as DOS retried a call that raised
// interrupt 24h: while the user answers Retry. For platform/dos itself.
#pragma once
#include <cerrno>

#include "platform/dos/critical.h"

namespace dos {

enum class HostCall { open, read, write, sync, rename, link };

// Whether a fault that a test planted hits this call; errno is set when so.
bool injected(HostCall call);

// Runs a host call until it succeeds, fails with an ordinary error, or the
// user answers a critical error with anything but Retry. A negative result
// leaves the host's errno.
template <class Call>
auto retrying(HostCall kind, Call call) -> decltype(call())
{
    for (;;) {
        decltype(call()) result;
        if (injected(kind))
            result = -1;
        else
            do
                result = call();
            while (result < 0 && errno == EINTR);
        if (result >= 0)
            return result;
        const int host_errno = errno;
        const int code = critical_code(host_errno);
        if (code < 0 || critical_error(code, allow_retry | allow_fail) != answer_retry) {
            errno = host_errno;
            return result;
        }
    }
}

}  // namespace dos
