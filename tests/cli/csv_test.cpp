/*
 * Checks the CSV reader that the import is built on, and the helpers for column names, file names
 * and quoting on output. Most tests wrap a text in an in-memory source that hands it out in pieces
 * of a chosen size and drain it with read_all, which gathers records, their line numbers and the
 * final fault. Small pieces force tokens to straddle two reads, so the results must not depend on
 * where a read happens to end. Records completed before a fault are still delivered, and callers
 * that want all or nothing must discard them themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/csv.h"
#include "tests/cli/csv_reader.h"

namespace {

using namespace cli;
using cli_test::reader_of;
using Records = std::vector<std::vector<std::string>>;

// What a reader gave before it stopped. The fault is empty when it reached the end, and records
// and lines run in parallel, one line number for each record.
struct Read {
    Records records;
    std::vector<int> lines;  // the line number of each record
    std::string fault;
};

// Calls csv_next until it reports the end or a fault. The continue goes to the surrounding loop
// and not to the switch; the other two cases return, so the loop has no other way out.
Read read_all(csv_reader reader)
{
    Read r;
    std::vector<std::string> record;
    for (;;) {
        switch (csv_next(reader, record, r.fault)) {
        case csv_status::record:
            r.records.push_back(record);
            // Must be taken before the next call moves the reader on. For a record over several
            // lines this is the line it starts on.
            r.lines.push_back(reader.line_number);
            continue;
        case csv_status::end:
        case csv_status::fault: return r;
        }
    }
}

TEST(CsvReader, FieldsOfALine)
{
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // A comma always separates two fields, so "a,,c," has four and a lone comma has two empty
    // ones. Inside quotes a doubled quote stands for one: the four quotes in the sixth case are an
    // opening quote, one quote character and a closing quote. Spaces are kept, and high bytes pass
    // through unchanged even where they are not valid UTF-8.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c,", {"a", "", "c", ""}},
        {",", {"", ""}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"\",\"\"\"\"", {"", "\""}},
        {"x,\"last\"", {"x", "last"}},
        {" 145.5 ,a\"b", {" 145.5 ", "a\"b"}},  // quotes count only at the start of a field
        {"tab\there", {"tab\there"}},
        {"\xC3\xA9t\xE9", {"\xC3\xA9t\xE9"}},
    };
    for (const Case& c : cases) {
        const Read r = read_all(reader_of(c.line + "\r\n"));
        ASSERT_EQ(r.fault, "") << c.line;
        EXPECT_EQ(r.records, Records{c.fields}) << c.line;
    }
}

TEST(CsvReader, LineEndsByteOrderMarkAndEmptyLines)
{
    const std::string text = "\xEF\xBB\xBFLocation,Name\r\n0,a\n\r\n\n1,b\r\n\xEF\xBB\xBF"
                             "2,c";
    // Pieces of one and two bytes cut the three-byte mark apart, and pieces of one byte also
    // separate CR from LF, so the reader has to carry its state from one read to the next.
    for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(4096)}) {
        const Read r = read_all(reader_of(text, piece));
        EXPECT_EQ(r.fault, "") << piece;
        EXPECT_EQ(r.records, (Records{{"Location", "Name"},
                                      {"0", "a"},
                                      {"1", "b"},
                                      {"\xEF\xBB\xBF"
                                       "2",
                                       "c"}}))
            << piece;
        EXPECT_EQ(r.lines, (std::vector<int>{1, 2, 5, 6})) << piece;
    }
}

TEST(CsvReader, EmptyInputEndsAtOnce)
{
    for (const char* text : {"", "\r\n\n", "\xEF\xBB\xBF"}) {
        const Read r = read_all(reader_of(text));
        EXPECT_EQ(r.fault, "") << text;
        EXPECT_TRUE(r.records.empty()) << text;
    }
}

TEST(CsvReader, FaultsNameTheirLine)
{
    struct Case {
        std::string text;
        std::string fault;
        std::size_t records;
    };
    const Case cases[] = {
        {"a,b\r\n\"open,c\r\nd,e\r\n", "line 2: quote not closed before the end of the file", 1},
        {"a\n\n\"x\"y,z\n", "line 3: text after a closing quote", 1},
        {std::string("a\nb\0c\n", 6), "line 2: not text (byte 00h)", 1},
        {"a\r\nb\rc\r\n", "line 2: not text (byte 0Dh)", 1},
        {"\x1B[2J\n", "line 1: not text (byte 1Bh)", 0},
        {"a\nb\x7F\n", "line 2: not text (byte 7Fh)", 1},
    };
    for (const Case& c : cases) {
        const Read r = read_all(reader_of(c.text));
        EXPECT_EQ(r.fault, c.fault) << c.text;
        EXPECT_EQ(r.records.size(), c.records) << c.text;
    }
}

TEST(CsvReader, TheLineLengthIsBounded)
{
    // Exactly the limit is still allowed, and neither the byte order mark nor the line end counts
    // towards it. At 1000 bytes a piece, the line takes several reads to arrive.
    const std::string longest(csv_line_limit, 'x');
    for (const std::string end : {"\r\n", "\n"}) {
        const Read r = read_all(reader_of("\xEF\xBB\xBF" + longest + end + "a" + end, 1000));
        EXPECT_EQ(r.fault, "") << end;
        EXPECT_EQ(r.records, (Records{{longest}, {"a"}})) << end;
    }
    Read r = read_all(reader_of("a\n" + longest, 1000));  // the last line, without its end
    EXPECT_EQ(r.fault, "");
    EXPECT_EQ(r.records, (Records{{"a"}, {longest}}));
    // One character more is refused whatever ends the line, the end of the input included.
    for (const std::string end : {"\r\n", "\n", ""}) {
        r = read_all(reader_of("a\n" + longest + "x" + end, 1000));
        EXPECT_EQ(r.fault, "line 2: longer than 4096 characters") << end;
    }
}

TEST(CsvReader, CommentLinesQuotedLineBreaksAndTheDosEnd)
{
    // A # starts a comment just at the very beginning of a line outside quotes: "# c" within the
    // quoted field stays in it, and " # kept" with its leading space is a record. CR LF inside
    // quotes becomes a single LF. The final mark follows data directly on a line without an end,
    // and x is still delivered.
    const std::string text =
        "# saved by CHIRP\r\nLocation,Comment\r\n0,\"two\r\nlines\"\r\n#\r\n1,\"\"\"a\"\"\nb,\n\r\n# c\r\n\"\r\n"
        " # kept\r\n2,x\x1A";
    for (const std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(4096)}) {
        const Read r = read_all(reader_of(text, piece));
        EXPECT_EQ(r.fault, "") << piece;
        EXPECT_EQ(
            r.records,
            (Records{
                {"Location", "Comment"}, {"0", "two\nlines"}, {"1", "\"a\"\nb,\n\n# c\n"}, {" # kept"}, {"2", "x"}}))
            << piece;
        EXPECT_EQ(r.lines, (std::vector<int>{2, 3, 6, 11, 12})) << piece;
    }
}

TEST(CsvReader, TheDosEndMarkEndsOnlyAtTheEnd)
{
    struct Case {
        std::string text;
        std::string fault;
        std::size_t records;
    };
    // Whether a mark ends the file depends on what comes after it: further marks and line ends are
    // fine, anything else makes it a bad byte. The second case puts 9001 marks before the b, more
    // than two pieces of 4096, so one piece is not enough to decide. A mark at the true end does
    // not close a quote.
    const Case cases[] = {
        {"a\r\n\x1A\x1A\r\n\x1A", "", 1},
        {"a\r\n\x1A" + std::string(9000, '\x1A') + "b", "line 2: not text (byte 1Ah)", 1},
        {"a\r\n\x1A\r\nb\r\n", "line 2: not text (byte 1Ah)", 1},
        {"a\x1A"
         "b\r\n",
         "line 1: not text (byte 1Ah)", 0},
        {"\"a\r\n\x1A", "line 1: quote not closed before the end of the file", 0},
    };
    for (const Case& c : cases) {
        const Read r = read_all(reader_of(c.text, 4096));
        EXPECT_EQ(r.fault, c.fault) << c.text.size();
        EXPECT_EQ(r.records.size(), c.records) << c.text.size();
    }
}

TEST(CsvReader, ARecordOverLinesIsBoundedAsALine)
{
    // With a limit of 4096, half is 2048. The first line is a quote and 2047 characters, the
    // second 2046 and a quote, and the line feed between them adds one: 2048 + 1 + 2047 = 4096.
    // The field itself is two shorter for its quotes. The second record has one x more, 4097, and
    // is refused under the line it starts on.
    const std::string half(csv_line_limit / 2, 'x');
    // Its lines and the line feed joining them make the longest record.
    Read r = read_all(reader_of("\"" + half.substr(1) + "\r\n" + half.substr(2) + "\"\r\n", 1000));
    EXPECT_EQ(r.fault, "");
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0][0].size(), csv_line_limit - 2);
    r = read_all(reader_of("a\r\n\"" + half + "\r\n" + half.substr(2) + "\"\r\n", 1000));
    EXPECT_EQ(r.fault, "line 2: longer than 4096 characters");
}

TEST(CsvReader, ATenMegabyteLineIsRefusedUnread)
{
    std::shared_ptr<cli_test::memory_source> source;
    // The source is shared with the reader, so its count can be read after the reader is gone. A
    // reader that collected the whole line before measuring it would have taken over ten million
    // bytes; this one must stop before three pieces.
    const Read r = read_all(reader_of("Location,Frequency\n" + std::string(10 << 20, '7') + "\n", 4096, &source));
    EXPECT_EQ(r.fault, "line 2: longer than 4096 characters");
    EXPECT_LT(source->given, std::size_t(3 * 4096));
}

TEST(CsvReader, AReadErrorIsAFault)
{
    // The first call gives one whole line and the start of another, the second fails. The finished
    // record comes out, the lone b does not: a read error must not pass for the end of the input,
    // which would have made b a valid last line.
    int calls = 0;
    csv_reader reader{[&](char* buffer, std::size_t) -> long {
        if (++calls > 1)
            return -1;
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the reader's buffer takes bytes, not a string
        std::memcpy(buffer, "a\nb", 3);
        return 3;
    }};
    const Read r = read_all(reader);
    EXPECT_EQ(r.records, Records{{"a"}});
    EXPECT_EQ(r.fault, "line 2: cannot be read");
}

TEST(CsvReader, ColumnsByName)
{
    // Names match without regard to case or surrounding blanks, and the leftmost match wins, so
    // "Location" finds LOCATION at 2 and not the exact spelling at 3. The match is on the whole
    // name: "Ton" does not find Tone and gives -1.
    const std::vector<std::string> header = {"Name", " frequency ", "LOCATION", "Location", "Tone"};
    EXPECT_EQ(csv_column(header, "Location"), 2);
    EXPECT_EQ(csv_column(header, "Frequency"), 1);
    EXPECT_EQ(csv_column(header, "Tone"), 4);
    EXPECT_EQ(csv_column(header, "Ton"), -1);
    EXPECT_EQ(csv_column(header, "Offset"), -1);
    EXPECT_TRUE(csv_is("\t TSQL ", "tsql"));
    EXPECT_FALSE(csv_is("TSQ", "TSQL"));
}

TEST(CsvReader, ACsvNameHasOneCharacterAtLeastBeforeItsEnding)
{
    struct Case {
        const char* name;
        bool csv;
    };
    // Both kinds of slash end the folder part, and the name after it needs something before its
    // ending. In "data.csv/.csv" the text before the slash does not count, so it is refused like a
    // bare ".csv".
    const Case cases[] = {
        {"a.csv", true},       {".csv", false},          {"A.CSV", true},      {"data/.Csv", false},
        {"data\\.csv", false}, {"data.csv/.csv", false}, {"data/x.csv", true}, {"C:\\DATA\\X.CSV", true},
        {"csv", false},        {"acsv", false},          {"a.csvx", false},    {"a.cs", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_csv_name(c.name), c.csv) << c.name;
}

TEST(CsvWriter, AFieldIsQuotedOnlyWhenItMustAndReadsBackAsItWas)
{
    struct Case {
        std::string field;
        std::string written;
        bool read_back = true;  // the reader takes no lone CR, quoted or not
    };
    // A comma, a quote, a line feed or a CR forces quotes, and a quote inside is doubled. Spaces
    // at the edges need none, because the reader keeps them.
    const Case cases[] = {
        {"", ""},
        {"written and verified", "written and verified"},
        {"sim:radio.bin,channels=50", "\"sim:radio.bin,channels=50\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"a\rb", "\"a\rb\"", false},
        {" spaces stay ", " spaces stay "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(csv_field(c.field), c.written);
        if (!c.read_back)
            continue;
        // Neighbours on both sides show that the field neither splits into more fields nor
        // swallows what follows it.
        const Read r = read_all(reader_of("first," + csv_field(c.field) + ",last\n"));
        ASSERT_EQ(r.records.size(), 1u) << r.fault;
        EXPECT_EQ(r.records[0], (std::vector<std::string>{"first", c.field, "last"}));
    }
}

}  // namespace
