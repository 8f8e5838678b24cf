/*
 * Checks the port that stands for a real parallel device, using temporary files, a made-up proc
 * tree and a pipe, so no hardware is needed. The parts are tested separately: the wording of
 * errors, a claim that fails, the lookup of the I/O address and the time limit on a blocking call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

#include "platform/parport/ppdev.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ParportPpdev, ErrorsNameTheDeviceAndTheUsualCause)
{
    struct Case {
        int err;
        // Selects the wording for the step that failed: EIO gives "Cannot Open" when false and
        // "Cannot Claim" when true.
        bool claiming;
        const char* message;
    };
    const Case cases[] = {
        {ENOENT, false, "/dev/parport1 Not Found (Is The ppdev Module Loaded?)"},
        {EACCES, false, "No Access To /dev/parport1 (Is Your User In Group lp?)"},
        {EPERM, false, "No Access To /dev/parport1 (Is Your User In Group lp?)"},
        {ENXIO, false, "No Parallel Port Behind /dev/parport1"},
        {ENODEV, false, "No Parallel Port Behind /dev/parport1"},
        {EIO, false, "Cannot Open /dev/parport1 (Input/output error)"},
        {EINTR, true, "/dev/parport1 Is In Use By A Printer Or Another Program"},
        {ENOTTY, true, "/dev/parport1 Is Not A Parallel Port"},
        {EIO, true, "Cannot Claim /dev/parport1 (Input/output error)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pc::ppdev_error("/dev/parport1", c.err, c.claiming), c.message);
}

TEST(ParportPpdev, ClaimOfSomethingElseFailsAndLeavesThePortDead)
{
    fake::TempDir dir;
    // An ordinary file can be opened but is no parallel port, so this claim fails at a later step
    // than the one for the missing path.
    dir.write("plain", "");
    pc::PpdevPort missing(dir.path() + "/parport5");
    EXPECT_EQ(missing.claim(),
              pc::path_message("", dir.path() + "/parport5", " Not Found (Is The ppdev Module Loaded?)"));
    pc::PpdevPort plain(dir.path() + "/plain");
    EXPECT_EQ(plain.claim(), dir.path() + "/plain Is Not A Parallel Port");
    // Set by hand, since nothing installs this port and the register addresses are counted from
    // the base.
    plain.base = 0x0378;
    plain.out(0x0378, 0x0F);
    EXPECT_EQ(plain.in(0x0378), 0xFF);
    EXPECT_EQ(plain.in(0x0379), 0xFF) << "status bit 7 high: nothing acknowledges";
    // The write after the failed claim must be dropped and not end up in the opened file.
    EXPECT_EQ(dir.read("plain"), "");
}

TEST(ParportPpdev, BaseAddressComesFromTheKernel)
{
    fake::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/proc/parport0");
    std::filesystem::create_directories(dir.path() + "/proc/parport1");
    // The kernel lists the addresses in decimal and the first one counts: 888 is 0378h. In the
    // other file -1 means there is no address, which is reported as 0.
    dir.write("proc/parport0/base-addr", "888\t1912\n");
    dir.write("proc/parport1/base-addr", "-1\t-1\n");
    dir.write("parport0", "");
    dir.write("parport1", "");
    // The link's own name holds no port number, so the right answer can come only from following
    // it to parport0.
    std::filesystem::create_symlink(dir.path() + "/parport0", dir.path() + "/writer");
    const std::string proc = dir.path() + "/proc";
    EXPECT_EQ(pc::ppdev_base_address(dir.path() + "/parport0", proc), 0x0378);
    EXPECT_EQ(pc::ppdev_base_address(dir.path() + "/writer", proc), 0x0378) << "through a link";
    EXPECT_EQ(pc::ppdev_base_address(dir.path() + "/parport1", proc), 0) << "no I/O address";
    // Neither the device nor its proc entry exists, and the answer is again 0 rather than an
    // error.
    EXPECT_EQ(pc::ppdev_base_address(dir.path() + "/parport2", proc), 0);
}

TEST(ParportPpdev, DeadlineCutsABlockedCallShort)
{
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    char c;
    // The pipe is empty and its write end is open, so this read would wait for good if the
    // deadline did not interrupt it.
    int result = pc::call_with_deadline(50, [&] { return int(::read(pipe_ends[0], &c, 1)); });
    // Saved at once, because the checks that follow may change errno.
    int err = errno;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(err, EINTR);
    ASSERT_EQ(::write(pipe_ends[1], "x", 1), 1);
    // With a byte waiting the call finishes before the deadline, and its own result, 1, is passed
    // through.
    EXPECT_EQ(pc::call_with_deadline(50, [&] { return int(::read(pipe_ends[0], &c, 1)); }), 1);
    ::usleep(100'000);  // the deadline has passed: no signal is left to strike
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
}

}  // namespace
