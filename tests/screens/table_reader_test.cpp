/*
 * Runs load_table() on good and bad table files written to a test folder, then looks at the
 * globals it fills: the rows, name, file spec, two options and is_saved. A good load replaces them
 * all together. A refused one shows a panel with the reason, leaves the table blank and keeps the
 * former name and options. Several tests preset the globals to values the file would not give, so
 * that a leftover cannot pass for a loaded one. Loops over bad files call SetUp() before each
 * case, because panels and settings would otherwise carry over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "files/file.h"
#include "files/table_file.h"
#include "platform/dos/file.h"
#include "platform/dos/testing.h"
#include "screens/table_files.h"
#include "tests/files/file_fixture.h"

namespace {

using namespace files_test;

class TableReader : public FileTest {
protected:
    // Loads content as the file T.TXT; a key is ready for one error panel.
    int load(const std::string& content)
    {
        dir.write("T.TXT", content);
        keys({esc});
        // Other tests pass "*.*" instead, so filespec tells which load took effect.
        return load_table(dir.dos("T.TXT").c_str(), "*.TXT");
    }

    // The table is blank, and the name and options are those set before.
    void expect_unchanged_after_failure(const char* name, int lcd, int protect)
    {
        EXPECT_EQ(table_rows(), blank_table());
        // The failed load has emptied the table, and an empty table counts as saved.
        EXPECT_EQ(is_saved, 1);
        EXPECT_STREQ(filename, name);
        EXPECT_EQ(lcd_display, lcd);
        EXPECT_EQ(write_protect, protect);
    }
};

TEST_F(TableReader, TheExampleFileLoads)
{
    // Cleared first, so that the 1 checked below must come from the load.
    is_saved = 0;
    ASSERT_EQ(load(header_channel_no + row_000 + "\r\n" + row_012 + "\r\n"), 1);
    EXPECT_EQ(panels(), 0u);
    std::vector<std::string> expected = blank_table();
    expected[0] = row_000;
    expected[12] = row_012;
    EXPECT_EQ(table_rows(), expected);
    EXPECT_EQ(is_saved, 1);
    EXPECT_EQ(lcd_display, 1);
    EXPECT_EQ(write_protect, 2);
    EXPECT_EQ(filename, fake::upper(dir.dos("T.TXT")));
    EXPECT_STREQ(filespec, "*.TXT");
}

TEST_F(TableReader, HeaderOptions)
{
    struct Case {
        std::string lines;
        int lcd, protect;
    };
    // The first case ends its lines with LF alone, the second with CR LF. Text after a known value
    // is ignored, so "Channel and more" and "No!" pass, and the third line may be empty or not.
    // Channel gives 1 and Frequency 2; Yes gives 1 and No 2.
    const Case cases[] = {
        {"LCD Display: Frequency\nProtect: Yes\n\n", 2, 1},
        {"LCD Display: Channel and more\r\nProtect: No!\r\nignored\r\n", 1, 2},
    };
    for (const Case& c : cases) {
        // No case expects 0, so an option the load leaves alone is noticed.
        lcd_display = 0;
        write_protect = 0;
        ASSERT_EQ(load(c.lines + table_title + "\r\n"), 1) << c.lines;
        EXPECT_EQ(lcd_display, c.lcd) << c.lines;
        EXPECT_EQ(write_protect, c.protect) << c.lines;
        EXPECT_EQ(table_rows(), blank_table());
    }
}

TEST_F(TableReader, BadHeadersAreRefused)
{
    const std::string title = std::string(table_title) + "\r\n";
    const std::string cases[] = {
        "",
        "LCD Display: Chan\r\nProtect: No\r\n\r\n" + title,
        "LCD Display:Channel\r\nProtect: No\r\n\r\n" + title,
        "LCD Display: Channel\r\nProtect: Maybe\r\n\r\n" + title,
        "LCD Display: Channel\r\nProtect: No\r\n\r\n",
        "LCD Display: Channel\r\nProtect: No\r\n" + title,
        "LCD Display: Channel\r\nProtect: No\r\n\r\n" + title.substr(0, 45) + "\r\n",
    };
    for (const std::string& content : cases) {
        SetUp();
        // The reverse of what a header with Channel and No would set (1 and 2), so options taken
        // over before the header was accepted would show.
        lcd_display = 2;
        write_protect = 1;
        EXPECT_EQ(load(content), 0) << content;
        ASSERT_EQ(panels(), 1u) << content;
        EXPECT_TRUE(shows(panel(0), "File Is Not An ARV Type File")) << content;
        expect_unchanged_after_failure("UNTITLED", 2, 1);
    }
}

TEST_F(TableReader, EachLineRuleNamesItsLine)
{
    struct Case {
        std::vector<std::string> lines;  // after the header: line 5 on
        const char* message;
    };
    // The bad rows are mostly edits of this good one. Counted from 0, the channel number is in
    // columns 2 to 4, the frequency starts at 10, the offset at 22, the CTCSS word at 33 and the
    // tone at 41.
    const std::string r145 = row(0, "145.0000", 1, " 00.0000", 1, 1, 1);
    // Returns a changed copy, so r145 stays good and a second replace() can be chained to alter
    // another column of the same row.
    auto with = [&](int column, const std::string& text) {
        std::string r = r145;
        return r.replace(column, text.size(), text);
    };
    // "Bad" is about the text, "Illegal" about the value: 145.0010 does not end in 00, 25, 50 or
    // 75, while 145.0025 does but is no legal frequency. In the combination cases each part passes
    // alone and the result fails: 145.0125 + 0.0050 = 145.0175, and 10.0000 - 0.0050 = 9.9950,
    // refused above as a frequency too. A fourth digit counts as part of the channel number, so
    // "1990" is too great rather than 199.
    const Case cases[] = {
        {{row(5, "145.0000", 1, " 00.0000", 1, 1, 1), row(5, "145.0000", 1, " 00.0000", 1, 1, 1)},
         "Channels Found Out Of Sequence; Line 6"},
        {{row(9, "145.0000", 1, " 00.0000", 1, 1, 1), row(3, "145.0000", 1, " 00.0000", 1, 1, 1)},
         "Channels Found Out Of Sequence; Line 6"},
        {{with(2, "200")}, "Channel Number Found Greater Than 199; Line 5"},
        {{with(2, "1990")}, "Channel Number Found Greater Than 199; Line 5"},
        {{with(2, " 1 ")}, "Bad Channel Number; Line 5"},
        {{r145, ""}, "Bad Channel Number; Line 6"},
        {{"  00"}, "Bad Channel Number; Line 5"},
        {{with(10, "145.0010")}, "Bad Frequency; Line 5"},
        {{with(10, "   .    ")}, "Bad Frequency; Line 5"},
        {{with(10, "1x5.0000")}, "Bad Frequency; Line 5"},
        {{with(10, "145,0000")}, "Bad Frequency; Line 5"},
        {{r145.substr(0, 12)}, "Bad Frequency; Line 5"},
        {{with(10, "145.0025")}, "Illegal Frequency; Line 5"},
        {{with(10, "009.9950")}, "Illegal Frequency; Line 5"},
        {{with(22, "*00.6000")}, "Bad Offset; Line 5"},
        {{with(22, "+00.6010")}, "Bad Offset; Line 5"},
        {{with(22, "+0.06000")}, "Bad Offset; Line 5"},
        {{with(22, "        ")}, "Bad Offset; Line 5"},
        {{with(22, "+16.0000")}, "Bad Offset; Line 5"},
        {{with(22, "-99.0000")}, "Bad Offset; Line 5"},
        {{with(10, "145.0125").replace(22, 8, "+00.0050")}, "Illegal Frequency/Offset Combination; Line 5"},
        {{with(10, "010.0000").replace(22, 8, "-00.0050")}, "Illegal Frequency/Offset Combination; Line 5"},
        {{with(22, "+15.9999")}, "Bad Offset; Line 5"},  // 99 is no step suffix
        {{with(33, "TONE ")}, "Bad CTCSS; Line 5"},
        {{with(33, "Tone ").replace(41, 5, "67.0 ")}, "Bad Tone; Line 5"},
        {{r145.substr(0, 40)}, "Bad Tone; Line 5"},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string content = header_channel_no;
        for (const std::string& l : c.lines)
            content += l + "\r\n";
        EXPECT_EQ(load(content), 0) << c.message;
        ASSERT_EQ(panels(), 1u) << c.message;
        EXPECT_TRUE(shows(panel(0), c.message)) << c.message << "\n" << panel(0).row(10);
        // The header says No, which is 2, yet 1 must remain: a bad row also undoes the options of
        // a good header.
        expect_unchanged_after_failure("UNTITLED", 1, 1);
    }
}

TEST_F(TableReader, ChannelsMaySkipNumbersAndBlankRowsStayBlank)
{
    const std::string r5 = row(5, "446.0000", 1, " 00.0000", 1, 1, 1);
    const std::string r199 = row(199, "999.9950", 3, "-15.0000", 1, 3, 38);
    // The numbers run 0, 5, 7, 199: they must rise but may leave gaps. The blank row 7 is
    // accepted, and one line ends with LF alone.
    ASSERT_EQ(load(header_channel_no + row_000 + "\r\n" + r5 + "\n" + blank_row(7) + "\r\n" + r199 + "\r\n"), 1);
    std::vector<std::string> expected = blank_table();
    expected[0] = row_000;
    expected[5] = r5;
    expected[199] = r199;
    EXPECT_EQ(table_rows(), expected);

    // Rows 0, 5 and 199 are still in the table here, so the blank result also shows that a load
    // clears what was there.
    ASSERT_EQ(load(header_channel_no + blank_row(7)), 1);  // no line end after the last line
    EXPECT_EQ(table_rows(), blank_table());
}

TEST_F(TableReader, RowsAreStoredInCanonicalForm)
{
    struct Case {
        std::string line, stored;
    };
    std::string free_form = row(3, "145.0125", 2, "-00.6000", 1, 2, 8);
    // Columns 0 and 1 and columns 5 to 9 are not checked, and the stored row has the standard text
    // there again.
    free_form.replace(0, 2, "xx").replace(5, 5, "#####");
    std::string none_with_tone = row(4, "145.0000", 1, " 00.0000", 1, 1, 1);
    none_with_tone.replace(41, 5, "100.0");
    std::string tone_without = row(4, "145.0000", 1, " 00.0000", 1, 2, 1);
    tone_without.replace(41, 5, "None ");
    // A tone given with CTCSS mode 1 is dropped, and "None" as the tone in mode 2 is stored as
    // tone 1. Text after the tone is cut off, but the sign of a zero offset is kept.
    const Case cases[] = {
        {free_form, row(3, "145.0125", 2, "-00.6000", 1, 2, 8)},
        {none_with_tone, row(4, "145.0000", 1, " 00.0000", 1, 1, 1)},
        {tone_without, row(4, "145.0000", 1, " 00.0000", 1, 2, 1)},
        {row(6, "145.0000", 1, "+00.0000", 1, 1, 1) + " trailing", row(6, "145.0000", 1, "+00.0000", 1, 1, 1)},
        // Unshifted with a value, as the editor and the radio make it.
        {row(8, "145.0125", 2, " 01.0000", 1, 1, 1), row(8, "145.0125", 2, " 01.0000", 1, 1, 1)},
        {row(9, "145.0000", 1, "+15.9950", 3, 1, 1), row(9, "145.0000", 1, "+15.9950", 3, 1, 1)},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_EQ(load(header_channel_no + c.line + "\r\n"), 1) << c.line;
        // The channel number is read from the stored row: columns 2 to 4 hold "003", which gives
        // index 3.
        const int n = std::stoi(c.stored.substr(2, 3));
        EXPECT_EQ(channel_list[n], c.stored);
    }
}

TEST_F(TableReader, LongLinesAreReadInPieces)
{
    // 79 characters fill the buffer; the rest of the line is the next line.
    const std::string line = row(1, "145.0000", 1, " 00.0000", 1, 1, 1) + std::string(33, ' ') + "  002";
    ASSERT_EQ(line.size(), 84u);
    EXPECT_EQ(load(header_channel_no + line + "\r\n"), 0);
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), "Bad Frequency; Line 6"));  // "2" and nothing more
}

TEST_F(TableReader, AFailedLoadKeepsTheNameAndOptionsOfTheFileBefore)
{
    dir.write("GOOD.TXT",
              "LCD Display: Frequency\r\nProtect: Yes\r\n\r\n" + std::string(table_title) + "\r\n" + row_012 + "\r\n");
    ASSERT_EQ(load_table(dir.dos("GOOD.TXT").c_str(), "*.*"), 1);
    const std::string good = fake::upper(dir.dos("GOOD.TXT"));
    // Looks for the last 20 characters only, so the check does not depend on the whole path being
    // on the screen row.
    ASSERT_EQ(fake::row(1).find(good.substr(good.size() - 20)) != std::string::npos, true);

    // Row 12 is accepted before row 0 breaks the order, so the load fails when it already has a
    // good header and a good row to discard.
    EXPECT_EQ(load(header_channel_no + row_012 + "\r\n" + row_000 + "\r\n"), 0);
    expect_unchanged_after_failure(good.c_str(), 2, 1);
    EXPECT_STREQ(filespec, "*.*");
    EXPECT_NE(fake::row(1).find(good.substr(good.size() - 20)), std::string::npos);
}

TEST_F(TableReader, MissingOrUnreadableFiles)
{
    keys({esc});
    EXPECT_EQ(load_table(dir.dos("NONE.TXT").c_str(), "*.*"), 0);
    ASSERT_EQ(panels(), 1u);
    EXPECT_TRUE(shows(panel(0), "File Not Found or Cannot Open File"));
    expect_unchanged_after_failure("UNTITLED", 1, 1);

    // No critical-error handler here: the read error fails at once.
    std::string full = header_channel_no;
    for (int n = 0; n < channel_count; ++n)
        full += row(n, "145.0000", 1, " 00.0000", 1, 1, 1) + "\r\n";
    // Each row takes 48 bytes with its line end, so 86 rows already pass 4096 bytes and a second
    // read is certain. That one fails, after many good rows have come in.
    dos::fail_host_call(dos::HostCall::read, 2, EIO);  // past the first 4096 bytes
    EXPECT_EQ(load(full), 0);
    // SetUp() is not called between the two loads, so the panel of the missing file is still
    // number 0.
    ASSERT_EQ(panels(), 2u);
    EXPECT_TRUE(shows(panel(1), "Error Reading File")) << panel(1).row(10);
    expect_unchanged_after_failure("UNTITLED", 1, 1);
}

TEST_F(TableReader, APipeOrADeviceIsACannotOpenAtOnce)
{
    ASSERT_EQ(mkfifo((dir.path() + "/PIPE.TXT").c_str(), 0600), 0);
    // The default action of SIGALRM ends the process, which turns a blocked open into a visible
    // failure.
    alarm(10);  // opening the pipe to read would wait for a writer for ever
    for (const std::string& name : {dir.dos("PIPE.TXT"), std::string("C:\\DEV\\ZERO")}) {
        keys({esc});
        EXPECT_EQ(load_table(name.c_str(), "*.*"), 0) << name;
        EXPECT_TRUE(shows(panel(panels() - 1), "File Not Found or Cannot Open File")) << name;
        expect_unchanged_after_failure("UNTITLED", 1, 1);
    }
    // Cancels the alarm, which would otherwise end a later test.
    alarm(0);
}

TEST_F(TableReader, NamesAreFoundInAnyLetterCase)
{
    dir.write("Mixed.txt", header_channel_no + row_012 + "\r\n");
    std::string name = dir.dos("MIXED.TXT");
    // The folders in the path are changed too, so each part of the name has to be matched without
    // regard to case. The cast is needed because toupper() is undefined for negative char values.
    for (char& c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_EQ(load_table(name.c_str(), "*.*"), 1);
    EXPECT_EQ(channel_list[12], row_012);
    EXPECT_STREQ(filename, name.c_str());
}

TEST_F(TableReader, ANameTooLongForTheTitleIsNotOpened)
{
    keys({esc});
    // The last part alone has max_path characters, so the whole path is longer than the limit.
    const std::string name = dir.dos(std::string(dos::max_path, 'A'));
    EXPECT_EQ(load_table(name.c_str(), "*.*"), 0);
    EXPECT_TRUE(shows(panel(0), "File Not Found or Cannot Open File"));
    EXPECT_STREQ(filename, "UNTITLED");
}

}  // namespace
