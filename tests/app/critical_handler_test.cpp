/*
 * Checks that starting the program installs a critical error handler that shows its own panel and
 * turns Esc into the answer fail.
 */
#include <gtest/gtest.h>

#include "platform/dos/critical.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/fake_pc.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Startup, InstallsTheCriticalErrorPanel)
{
    fake::TempDir dir;
    fake::Script& s = fake::boot({0x2D00 /* Alt-X */, 0x011B /* Esc */});
    shell_test::run_program(dir);
    // Called after Alt-X has ended the program, so the handler must outlast it. Esc, the second
    // key, is read by the panel, which makes snapshot 1 the one that shows it.
    EXPECT_EQ(dos::critical_error(2, dos::allow_retry | dos::allow_fail), dos::answer_fail);
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_EQ(s.snapshots[1].row(8).substr(32, 14), "SYSTEM MESSAGE");
    EXPECT_EQ(s.snapshots[1].row(10).substr(30, 17), "\"Drive Not Ready\"");
}

}  // namespace
