#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "help/chapter.h"
#include "help/help_file.h"
#include "platform/dos/file.h"
#include "tests/help/help_fixture.h"
#include "tests/tui/screen_fixture.h"

namespace {

using help_test::chapter;
using help_test::HelpTest;

struct Info {
    int found;
    std::string title;
    long offset;
    int lines;
    int search_line;
};

Info info(const std::string& file, const char* name, const char* search = "")
{
    // The start values differ from real results, so an output left alone can be told apart: -2 is
    // not the -1 that means no match, and the title text shows when a chapter has none.
    Info i{0, "(unchanged)", -1, -1, -2};
    char title[help_title_size];
    std::strcpy(title, i.title.c_str());
    i.found = get_help_info(file.c_str(), name, search, title, &i.offset, &i.lines, &i.search_line);
    i.title = title;
    return i;
}

TEST(GetHelpInfo, AFileLongerThanSixteenMebibytesCannotBeOpened)
{
    for (const long size : {max_help_file_bytes, max_help_file_bytes + 1}) {
        HelpTest t;
        // The chapter last, so it is found only when the whole file is read.
        const std::string last = chapter("END End", {"x"});
        const std::string file =
            t.use("BIG.HLP", std::string(std::size_t(size) - last.size() - 2, ' ') + "\r\n" + last);
        EXPECT_EQ(info(file, "END").found, size > max_help_file_bytes ? -1 : 1) << size;
    }
}

TEST(GetHelpInfo, FindsTheChapterItsTitleAndItsLines)
{
    HelpTest t;
    const std::string file =
        t.use("T.HLP", "text before any chapter\r\n" + chapter("MENU_HELP Not this one", {"a"}) +
                           chapter("INDEX Index of Topics", {"one", "two"}) + chapter("BARE", {"x"}) +
                           chapter("SPACE ", {"y"}) + chapter("LAST Last", {"1", "2", "3"}));
    const Info index = info(file, "INDEX");
    EXPECT_EQ(index.found, 1);
    EXPECT_EQ(index.title, "Index of Topics");
    EXPECT_EQ(index.lines, 2);
    EXPECT_EQ(index.search_line, -1);
    EXPECT_EQ(info(file, "BARE").title, "(unchanged)");
    EXPECT_EQ(info(file, "SPACE").title, "(unchanged)");
    EXPECT_EQ(info(file, "LAST").lines, 3);  // the last chapter ends at the end of the file
    EXPECT_EQ(info(file, "MENU").found, 0);
    EXPECT_EQ(info(file, "index").found, 0);  // names compare exactly
    EXPECT_EQ(info(t.dir.dos("NONE.HLP"), "INDEX").found, -1);

    // The offset is where the chapter's text starts on disk, CR LF counted.
    dos::File* in = dos::fopen(file.c_str(), "rt");
    ASSERT_EQ(dos::fseek(in, index.offset), 0);
    char line[80];
    ASSERT_TRUE(dos::fgets(line, sizeof line, in));
    EXPECT_STREQ(line, "one\n");
    dos::fclose(in);
}

TEST(GetHelpInfo, TheLastLineCountsWithoutItsNewlineAndLongLinesCountTwice)
{
    HelpTest t;
    // A piece holds at most 254 characters, newline included: 300 splits into 254 and 46, 254
    // leaves its newline over, and 253 with its newline just fits. That makes 2 + 2 + 1 + 1 = 6.
    const std::string file = t.use("T.HLP", "\fA\r\n" + std::string(300, 'x') + "\r\n" + std::string(254, 'y') +
                                                "\r\n" + std::string(253, 'z') + "\r\nend");
    // 300 characters make two lines, 254 and a newline two (the second
    // empty), 253 one; "end" without a newline is the last.
    EXPECT_EQ(info(file, "A").lines, 6);
}

TEST(GetHelpInfo, TheSearchIgnoresCaseButNotLinkTargetsNorGlobalNames)
{
    HelpTest t;
    const std::string file =
        t.use("T.HLP", chapter("TONES", {"Tone list", "see @TONE_TABLE[the list] here", "^G\"TONE\" ^G-5\"X\"x tone",
                                         "@@TONE_AT is text"}) +
                           chapter("LINKS", {"see @TONE_TABLE[all] or", "@X[the tone table]"}) +
                           chapter("GLOBAL", {"^G12\"TONE\"", "a tone"}) + chapter("DOUBLE", {"mail@@tone.example"}));
    EXPECT_EQ(info(file, "TONES", "tone").search_line, 0);
    EXPECT_EQ(info(file, "TONES", "TONE_AT").search_line, 3);  // "@@" is an @ of the text
    EXPECT_EQ(info(file, "LINKS", "tone").search_line, 1);     // the visible text of a link
    EXPECT_EQ(info(file, "GLOBAL", "tone").search_line, 1);
    EXPECT_EQ(info(file, "DOUBLE", "@tone").search_line, 0);
    EXPECT_EQ(info(file, "TONES", "missing").search_line, -1);
    EXPECT_EQ(info(file, "TONES", "").search_line, -1);
}

TEST(FindSearchText, SkipsWhereNoMatchMayBegin)
{
    struct Case {
        const char* line;
        const char* search;
        int column;
    };
    const Case cases[] = {
        {"Tone", "tone", 0},
        {"a @TONE[TONE]", "tone", 8},
        {"@TONE without its bracket", "tone", -1},  // the rest of the line is the dropped target
        {"^G\"TONE\"tone", "tone", 8},
        {"^G-12\"TONE\"tone", "tone", 11},
        {"^G5x tone", "x", 3},  // no quote: "^G5" is all of the code
        {"^Gtone", "tone", 2},
        {"^^TONE", "^T", 1},  // "^^" is a caret, its second half text
        {"short", "much longer", -1},
        {"", "x", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_search_text(c.line, c.search), c.column) << c.line;
}

TEST(GetHelpInfo, AChapterLongerThanTheProgramHoldsIsMarkedAsSuch)
{
    HelpTest t;
    // Counting stops one past the limit, so the result is max_chapter_lines + 1 and not + 5. The
    // chapter behind the long one must still be found.
    const std::string file = t.use("T.HLP", "\fLONG\r\n" + std::string(max_chapter_lines + 5, '\n') + "\fNEXT\r\n");
    EXPECT_EQ(info(file, "LONG").lines, max_chapter_lines + 1);
    EXPECT_EQ(info(file, "NEXT").found, 1);
}

TEST(GetHelpInfo, WorkingIsPutBackAfterwards)
{
    HelpTest t;
    const std::string file = t.use("T.HLP", chapter("A", {"x"}));
    const auto before = tui_test::fill_pattern();
    info(file, "A");
    // A lookup that finds nothing must restore the screen as well.
    info(file, "MISSING");
    EXPECT_EQ(tui_test::cells(), before);
}

}  // namespace
