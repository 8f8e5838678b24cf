/*
 * Checks the file_outcome by which the table file functions report to their caller. Its error is
 * null on success and otherwise a message format, and value is the number for the format's %d.
 * outcome_text joins the two into the text to show. Reading and writing must also leave the panel
 * count at 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/file.h"
#include "files/file_outcome.h"
#include "files/table_file.h"
#include "platform/dos/file.h"
#include "tests/files/file_fixture.h"

namespace {

using namespace files_test;

// The model tells its caller what went wrong and shows nothing itself: no
// key is queued, so a panel waiting for one would fail the test.
class TableOutcome : public FileTest {};

TEST_F(TableOutcome, AReadSaysWhatWentWrongAndOnWhichLine)
{
    struct Case {
        std::string content;
        const char* error;  // null: the file loads
        int value;
        const char* text;
    };
    const std::string good = row(0, "145.0000", 1, " 00.0000", 1, 1, 1);
    const Case cases[] = {
        {header_channel_no + good + "\r\n", nullptr, 0, ""},
        {"LCD Display: Channel\r\n", "File Is Not An ARV Type File", 0, "File Is Not An ARV Type File"},
        {header_channel_no + good + "\r\n" + good + "\r\n", "Channels Found Out Of Sequence; Line %d", 6,
         "Channels Found Out Of Sequence; Line 6"},
        {header_channel_no + good.substr(0, 12) + "\r\n", "Bad Frequency; Line %d", 5, "Bad Frequency; Line 5"},
    };
    for (const Case& c : cases) {
        dir.write("T.TXT", c.content);
        const file_outcome o = read_table_file(dir.dos("T.TXT").c_str(), "*.*");
        ASSERT_EQ(o.error == nullptr, c.error == nullptr) << c.content;
        if (c.error) {
            EXPECT_STREQ(o.error, c.error);
            EXPECT_EQ(o.value, c.value);
            EXPECT_EQ(outcome_text(o), c.text);
        }
    }
    EXPECT_EQ(read_table_file(dir.dos("NONE.TXT").c_str(), "*.*").error,
              std::string("File Not Found or Cannot Open File"));
    EXPECT_EQ(panels(), 0u);
}

TEST_F(TableOutcome, AWriteSaysWhetherItsOutputCouldBeHad)
{
    // Cleared first, so the 1 found below can only come from the write.
    is_saved = 0;
    dos::File* fp = nullptr;
    // The opened stream is handed over through fp, and write_table_file closes it, so the test
    // does not.
    ASSERT_EQ(create_table_file(dir.dos("T.TXT").c_str(), &fp).error, nullptr);
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(write_table_file(fp).error, nullptr);
    EXPECT_EQ(is_saved, 1);
    EXPECT_EQ(dir.read("T.TXT").substr(0, 20), "LCD Display: Channel");

    // fp still holds the closed stream: a failure must not leave it there.
    EXPECT_STREQ(create_table_file(dir.dos("NO\\SUCH\\T.TXT").c_str(), &fp).error, "Cannot Open File For Output");
    EXPECT_EQ(fp, nullptr);
    EXPECT_EQ(panels(), 0u);
}

TEST(OutcomeText, IsCutToTheErrorPanelsLine)
{
    // The limit is 79 characters: 79 pass whole, and of 80 the last is dropped.
    const std::string fits(79, 'x');
    const std::string longer(80, 'x');
    EXPECT_EQ(outcome_text({fits.c_str(), 0}), fits);
    EXPECT_EQ(outcome_text({longer.c_str(), 0}), fits);
    EXPECT_EQ(outcome_text({"Line %d", 123}), "Line 123");
}

}  // namespace
