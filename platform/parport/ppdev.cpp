/*
 * Drives a real parallel port through ioctl calls on its device file. claim opens the device,
 * takes the port within a time limit and keeps the descriptor; register reads and writes reach the
 * port only while it is held, and release gives it up. The free functions find the port's I/O
 * address, word the errors and put a deadline on a blocking call.
 */
#include "platform/parport/ppdev.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace pc {

namespace {

// Long enough for a printer driver to hand the port over, short enough not to look hung.
constexpr unsigned claim_wait_ms = 3000;

// Empty, but needed: an ignored signal would not interrupt the blocked call.
void on_deadline(int) {}

}  // namespace

PpdevPort::~PpdevPort()
{
    PpdevPort::release();
}

std::string PpdevPort::claim()
{
    // A repeated claim gives up the earlier one first, so its descriptor is not lost.
    release();
    int fd = ::open(device_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return ppdev_error(device_, errno, false);
    if (call_with_deadline(claim_wait_ms, [fd] { return ::ioctl(fd, PPCLAIM); }) != 0) {
        // Saved because close may change errno.
        int err = errno;
        ::close(fd);
        return ppdev_error(device_, err, true);
    }
    int forward = 0;  // the data lines drive the writer
    ::ioctl(fd, PPDATADIR, &forward);
    // Stored only after the claim succeeds, so fd_ is -1 after each failed one.
    fd_ = fd;
    return "";
}

void PpdevPort::release()
{
    if (fd_ < 0)
        return;
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
    fd_ = -1;
}

std::uint8_t PpdevPort::read_register(int offset)
{
    unsigned char value = 0xFF;
    if (fd_ < 0)
        return value;
    if ((offset == 0 && ::ioctl(fd_, PPRDATA, &value) != 0) || (offset == 1 && ::ioctl(fd_, PPRSTATUS, &value) != 0))
        value = 0xFF;
    return value;
}

void PpdevPort::write_register(int offset, std::uint8_t value)
{
    if (fd_ < 0 || offset != 0)
        return;
    unsigned char v = value;
    ::ioctl(fd_, PPWDATA, &v);
}

std::uint16_t ppdev_base_address(const std::string& device, const std::string& proc_folder)
{
    std::error_code ec;
    // Links are followed, so a link to /dev/parport0 looks up parport0.
    std::filesystem::path real = std::filesystem::canonical(device, ec);
    if (ec)
        return 0;
    std::ifstream file(proc_folder + "/" + real.filename().string() + "/base-addr");
    unsigned long base = 0;
    // Read as decimal: 888 gives 0378h.
    if (!(file >> base) || base > 0xFFFF)
        return 0;
    return std::uint16_t(base);
}

std::string ppdev_error(const std::string& device, int err, bool claiming)
{
    if (claiming) {
        switch (err) {
        // The deadline's signal ends a waiting claim with EINTR, which here means that another
        // holder kept the port.
        case EINTR: return path_message("", device, " Is In Use By A Printer Or Another Program");
        case ENOTTY:
        case EINVAL: return path_message("", device, " Is Not A Parallel Port");
        default: return path_message("Cannot Claim ", device, std::string(" (") + std::strerror(err) + ")");
        }
    }
    switch (err) {
    case ENOENT: return path_message("", device, " Not Found (Is The ppdev Module Loaded?)");
    case EACCES:
    case EPERM: return path_message("No Access To ", device, " (Is Your User In Group lp?)");
    case ENXIO:
    case ENODEV: return path_message("No Parallel Port Behind ", device);
    default: return path_message("Cannot Open ", device, std::string(" (") + std::strerror(err) + ")");
    }
}

int call_with_deadline(unsigned ms, const std::function<int()>& call)
{
    const int signal = SIGRTMIN + 3;
    struct sigaction quiet {
    }, old{};
    quiet.sa_handler = on_deadline;  // without SA_RESTART, so the blocked call returns EINTR
    sigemptyset(&quiet.sa_mask);
    ::sigaction(signal, &quiet, &old);

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    // The signal must reach the thread that is blocked in call, not just any thread of the
    // process.
    event._sigev_un._tid = ::gettid();  // glibc names it sigev_notify_thread_id only from 2.38
    event.sigev_signo = signal;
    timer_t timer;
    // Without a timer the call still runs, but with no deadline.
    bool armed = ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
    if (armed) {
        itimerspec when{};
        // 1500 ms becomes 1 s and 500000000 ns; 0 ms would leave the timer disarmed.
        when.it_value.tv_sec = ms / 1000;
        when.it_value.tv_nsec = long(ms % 1000) * 1000000L;
        ::timer_settime(timer, 0, &when, nullptr);
    }
    int result = call();
    int err = errno;
    // The timer goes before the old action returns, since a real-time signal's default action ends
    // the process.
    if (armed)
        ::timer_delete(timer);
    ::sigaction(signal, &old, nullptr);
    // The clean-up may have changed errno, and claim reads it to word its message.
    errno = err;
    return result;
}

}  // namespace pc
