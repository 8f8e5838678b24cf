/*
 * Fills the channel table, saves it with save_it() and checks the bytes on disk, the message shown
 * and is_saved. A good save writes the header and the rows in use and sets is_saved; a failed one
 * must report the error, leave is_saved at 0 and keep the old file whole. Failures come from real
 * obstacles, such as permissions and a file size limit, and from host calls told to fail. Round
 * trips through load_table() check that reader and writer agree.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/settings.h"
#include "channel/frequency.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/dos/critical.h"
#include "platform/dos/file.h"
#include "platform/dos/testing.h"
#include "screens/table_files.h"
#include "tests/files/file_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace files_test;

class TableWriter : public FileTest {
protected:
    // The name is set after the base SetUp(), which leaves it as "UNTITLED"; save_it() writes to
    // whatever filename holds.
    void SetUp() override
    {
        FileTest::SetUp();
        std::snprintf(filename, sizeof filename, "%s", dir.dos("TABLE.TXT").c_str());
    }

    void put(int n, const std::string& r)
    {
        // Copies at most channel_row_length characters and the final zero, so a longer row is cut
        // instead of running into the next one.
        std::snprintf(channel_list[n], channel_row_length + 1, "%s", r.c_str());
        is_saved = 0;
    }

    // Saves with a key ready for one panel; the message shown, or "".
    std::string save()
    {
        keys({esc});
        // Panels add up during a test, so the count before the save is the index of the first new
        // panel.
        const std::size_t before = panels();
        save_it();
        return panels() > before ? panel(before).row(10) : "";
    }
};

// The suffix selector of four fraction digits.
std::int16_t suffix_select(int khz)
{
    // The endings 00, 25, 50 and 75 give 1 to 4. For 0125: 125 % 100 = 25, 25 / 25 = 1, plus 1
    // gives 2.
    return std::int16_t(khz % 100 / 25 + 1);
}

// A random row of the kinds the editor, the reader and the radio make.
std::string random_row(std::mt19937& rng, int number)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Draws again until frequency and offset are legal both alone and together, so the reader has
    // no reason to refuse the row.
    for (;;) {
        const int mhz = pick(10, 999), khz = pick(0, 399) * 25;
        const char sign = " +-"[pick(0, 2)];
        // About one row in four has a zero offset, still with a random sign, so "+00.0000" and
        // "-00.0000" occur too.
        const bool shifted = pick(0, 3) != 0;
        const int omhz = shifted ? pick(0, 15) : 0, okhz = shifted ? pick(0, 399) * 25 : 0;
        if (!is_valid_frequency(std::uint16_t(mhz), std::uint16_t(khz)) ||
            !validate_both(std::uint16_t(mhz), std::uint16_t(khz), sign, std::uint16_t(omhz), std::uint16_t(okhz)))
            continue;
        char frequency[16], offset[16];
        // Leading zeros keep the columns fixed: 10 and 25 become "010.0025".
        std::snprintf(frequency, sizeof frequency, "%3.3d.%4.4d", mhz, khz);
        std::snprintf(offset, sizeof offset, "%c%2.2d.%4.4d", sign, omhz, okhz);
        return row(number, frequency, suffix_select(khz), offset, suffix_select(okhz), std::int16_t(pick(1, 3)),
                   std::int16_t(pick(1, tone_count)));
    }
}

TEST_F(TableWriter, WritesTheCanonicalFile)
{
    write_protect = 2;
    put(0, row_000);
    put(12, row_012);
    EXPECT_EQ(save(), "");
    EXPECT_EQ(is_saved, 1);
    EXPECT_EQ(dir.read("TABLE.TXT"), header_channel_no + row_000 + "\r\n" + row_012 + "\r\n");
}

TEST_F(TableWriter, AnEmptyTableIsTheHeaderAlone)
{
    struct Case {
        int lcd, protect;
        std::string first_lines;
    };
    // Only 1 selects Channel or Yes. The last case shows that values outside 1 and 2 are written
    // as Frequency and No.
    const Case cases[] = {
        {1, 1, "LCD Display: Channel\r\nProtect: Yes\r\n"},
        {2, 2, "LCD Display: Frequency\r\nProtect: No\r\n"},
        {0, 3, "LCD Display: Frequency\r\nProtect: No\r\n"},
    };
    for (const Case& c : cases) {
        lcd_display = c.lcd;
        write_protect = c.protect;
        EXPECT_EQ(save(), "");
        EXPECT_EQ(dir.read("TABLE.TXT"), c.first_lines + "\r\n" + table_title + "\r\n");
    }
}

TEST_F(TableWriter, EveryTableReadsBackAsItWas)
{
    // A fixed seed, so that a failing round can be repeated.
    std::mt19937 rng(460570);
    for (int round = 0; round < 40; ++round) {
        new_channel_list();
        // Round 0 fills every channel; later rounds leave about a quarter blank, so gaps are
        // tested as well.
        for (int n = 0; n < channel_count; ++n)
            if (rng() % 4 != 0 || round == 0)
                put(n, random_row(rng, n));
        const int lcd = int(rng() % 2 + 1), protect = int(rng() % 2 + 1);
        lcd_display = lcd;
        write_protect = protect;
        const std::vector<std::string> saved = table_rows();
        ASSERT_EQ(save(), "");

        // 3 - x swaps 1 and 2, so the right options can only come from the file.
        lcd_display = 3 - lcd;
        write_protect = 3 - protect;
        // The name passed is the global that the load itself sets, so load_table() has to cope
        // with both being the same buffer. The text after << is evaluated only on failure, when
        // there is a panel to read.
        ASSERT_EQ(load_table(filename, "*.*"), 1) << panel(panels() - 1).row(10);
        ASSERT_EQ(table_rows(), saved) << round;
        EXPECT_EQ(lcd_display, lcd);
        EXPECT_EQ(write_protect, protect);
    }
}

TEST_F(TableWriter, ARadioRowOffTheRasterIsRefusedOnReading)
{
    // 10 MHz less 15 MHz is below zero. The writer saves the row as it stands, and only the reader
    // checks the combination.
    put(3, row(3, "010.0000", 1, "-15.0000", 1, 1, 1));
    ASSERT_EQ(save(), "");
    keys({esc});
    EXPECT_EQ(load_table(filename, "*.*"), 0);
    EXPECT_TRUE(shows(panel(panels() - 1), "Illegal Frequency/Offset Combination; Line 5"));
}

TEST_F(TableWriter, TargetsThatCannotBeWrittenKeepTheOldFile)
{
    dir.write("TABLE.TXT", "old");
    fs::permissions(dir.path() + "/TABLE.TXT", fs::perms::owner_read);
    put(12, row_012);
    EXPECT_NE(save().find("Cannot Open File For Output"), std::string::npos);
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(dir.read("TABLE.TXT"), "old");

    // A folder in the file's place, and below a path whose folders do not exist, must give the
    // same message as a read-only file.
    fs::create_directory(dir.path() + "/FOLDER");
    std::snprintf(filename, sizeof filename, "%s", dir.dos("FOLDER").c_str());
    EXPECT_NE(save().find("Cannot Open File For Output"), std::string::npos);

    std::snprintf(filename, sizeof filename, "%s", dir.dos("NO\\SUCH\\T.TXT").c_str());
    EXPECT_NE(save().find("Cannot Open File For Output"), std::string::npos);
    EXPECT_EQ(is_saved, 0);
}

TEST_F(TableWriter, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    struct Case {
        dos::HostCall call;
        int host_errno;
    };
    // These are the steps of a save that can fail after the open: writing the data, syncing it and
    // renaming it over the target. The old file must survive a failure at each of them.
    for (const Case& c :
         {Case{dos::HostCall::write, ENOSPC}, Case{dos::HostCall::sync, EIO}, Case{dos::HostCall::rename, EXDEV}}) {
        dir.write("TABLE.TXT", "old");
        put(12, row_012);
        dos::fail_host_call(c.call, 1, c.host_errno);
        EXPECT_NE(save().find("Error Writing File; Not Saved"), std::string::npos) << int(c.call);
        EXPECT_EQ(is_saved, 0);
        EXPECT_EQ(dir.read("TABLE.TXT"), "old");
        // Only TABLE.TXT may be left in the folder; a second entry would be a leftover of the
        // failed save.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST_F(TableWriter, AFullDiskFailsTheSaveVisibly)
{
    dir.write("TABLE.TXT", "old");
    for (int n = 0; n < channel_count; ++n)
        put(n, row(n, "145.0000", 1, " 00.0000", 1, 1, 1));
    // Passing the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write returns an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The rows alone need more: 84 of them at 48 bytes make 4032. The hard limit stays unlimited
    // so that the soft one can be raised again.
    rlimit limit{4000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string shown = save();
    // Lifted before the checks, so that output of the test run itself is not limited.
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_NE(shown.find("Error Writing File; Not Saved"), std::string::npos);
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(dir.read("TABLE.TXT"), "old");
}

// The handler's parameters have no room for the answer, so the test passes it here.
int critical_answer;

void answering_handler(int, unsigned, unsigned)
{
    dos::hardresume(critical_answer);
}

TEST_F(TableWriter, AWriteProtectedDiskIsRetriedOrRefused)
{
    put(12, row_012);
    dos::harderr(answering_handler);
    critical_answer = dos::answer_fail;
    dos::fail_host_call(dos::HostCall::open, 1, EROFS);
    EXPECT_NE(save().find("Cannot Open File For Output"), std::string::npos);
    EXPECT_EQ(is_saved, 0);

    // Only the first open is made to fail, so the retry succeeds and the save completes without a
    // panel.
    critical_answer = dos::answer_retry;
    dos::fail_host_call(dos::HostCall::open, 1, EROFS);
    EXPECT_EQ(save(), "");
    EXPECT_EQ(is_saved, 1);
    EXPECT_EQ(dir.read("TABLE.TXT"),
              "LCD Display: Channel\r\nProtect: Yes\r\n\r\n" + std::string(table_title) + "\r\n" + row_012 + "\r\n");
}

}  // namespace
