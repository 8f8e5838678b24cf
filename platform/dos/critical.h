// DOS critical errors on the host. Where DOS would have raised interrupt 24h
// (a drive not ready, a write-protected disk), the file service calls the
// installed handler, which answers through hardresume: ignore, retry or fail.
//
// Host errors map to DOS codes: EROFS as 0 "Write Protect"; ENODEV, ENXIO and ENOMEDIUM as 2 "Drive Not Ready"; EIO as
// 12 "General Failure". Permissions and a full disk are ordinary errors, as on DOS.
#pragma once

namespace dos {

// Bits of the high byte of error_info: the answers DOS allows for the call.
constexpr unsigned allow_ignore = 0x2000;
constexpr unsigned allow_retry = 0x1000;
constexpr unsigned allow_fail = 0x0800;

constexpr int answer_ignore = 0;
constexpr int answer_retry = 1;
constexpr int answer_fail = 3;

// The handler does not return: it ends by calling hardresume.
using CriticalErrorHandler = void (*)(int errval, unsigned error_info, unsigned device_info);

void harderr(CriticalErrorHandler handler);
[[noreturn]] void hardresume(int answer);

// For the file service: asks the handler and returns its answer. Without a
// handler the call fails, as DOS's own "Abort, Retry, Fail?" cannot be shown.
int critical_error(int errval, unsigned allowed);

// The DOS code for a host errno, or -1 when it is an ordinary error (a file
// not found) that DOS reported without interrupt 24h.
int critical_code(int host_errno);

}  // namespace dos
