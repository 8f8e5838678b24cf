/*
 * Runs the card command, which turns a channel table into a card to print, as an HTML page or as
 * plain text by the ending of the output's name. The tests write a table into their folder, run
 * the command and read the card back, checking how channels are shared out over sheets and
 * columns, the transmit frequencies, the title and the refusals. card_lines() and columns() make
 * the text card comparable line by line and by its width on paper.
 */
#include <cstdlib>

#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::Cli;
using cli_test::example_rows;
using cli_test::table_file;
using Lines = std::vector<std::string>;

int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    // The search goes on behind the last match, so matches do not overlap. what must not be empty,
    // or the search would never move on.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The lines of a text card, its CR LF ends and form feeds taken off.
Lines card_lines(const std::string& card)
{
    Lines lines;
    for (std::size_t at = 0; at < card.size();) {
        std::size_t end = card.find("\r\n", at);
        // A last line without CR LF still counts as a line; at then passes the end of the text and
        // the loop stops.
        if (end == std::string::npos)
            end = card.size();
        std::string line = card.substr(at, end - at);
        // A form feed stands before the first line of a new page. It is taken off so that this
        // line compares like the others.
        if (!line.empty() && line[0] == '\f')
            line.erase(0, 1);
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// Columns of a line of UTF-8: its characters.
std::size_t columns(const std::string& line)
{
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes C3 A9
    // make one column.
    for (const char ch : line)
        n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

TEST_F(Cli, FullTableCardsHoldEveryChannelTheHtmlValidAndTheTextEightyColumns)
{
    dir.write("t.txt", table_file(example_rows(200), "Frequency", "Yes"));
    // The title holds <, > and &, which have to come out escaped in the page's headings.
    const cli_test::Ran html = run({"card", path("t.txt"), "-o", path("card.html"), "--title", "Club <A&B>"});
    ASSERT_EQ(html.status, 0) << html.err;
    EXPECT_EQ(html.out, "");
    EXPECT_EQ(html.err,
              "chanprog-cli: card of 200 channels from " + path("t.txt") + " written to " + path("card.html") + "\n");
    const std::string page = dir.read("card.html");
    // The HTML is checked by an outside program. Its messages go to tidy.txt, and both a zero exit
    // and an empty file are asked for.
    const std::string tidy = std::string(CHANPROG_TIDY " -errors -q ") + path("card.html") + " 2>" + path("tidy.txt");
    EXPECT_EQ(std::system(tidy.c_str()), 0) << dir.read("tidy.txt");
    EXPECT_EQ(dir.read("tidy.txt"), "");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_EQ(count_of(page, "<tr><td>"), 200);
    EXPECT_EQ(count_of(page, "<section class=\"page\">"), 2) << "100 channels a sheet";
    // The 200 channels take two sheets of 100, each with two tables of 50.
    EXPECT_EQ(count_of(page, "<table>"), 4);
    EXPECT_EQ(count_of(page, "<h1>Club &lt;A&amp;B&gt;</h1>"), 2);
    EXPECT_NE(page.find("@page"), std::string::npos);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_NE(page.find("LCD Display: Frequency &middot; Protect: Yes"), std::string::npos);
    // The page has to work on its own, so nothing that would load or point to something outside
    // may occur in it.
    for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "@import", "http"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;

    const cli_test::Ran text = run({"card", path("t.txt"), "-o", path("card.txt")});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string card = dir.read("card.txt");
    const Lines lines = card_lines(card);
    int channels = 0;
    for (const std::string& line : lines) {
        EXPECT_LE(columns(line), 80u) << line;
        // On an empty line find_last_not_of gives npos, and npos + 1 wraps to 0, which equals the
        // line's size, so empty lines pass too.
        EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "no trailing spaces: " << line;
        // A channel row starts with a digit and has five spaces after its three-digit number. The
        // line "200 channels ..." starts with a digit as well, but has " chan" there and isn't
        // counted.
        channels +=
            line.size() > 8 && std::isdigit(static_cast<unsigned char>(line[0])) && line.substr(3, 5) == "     ";
    }
    EXPECT_EQ(channels, 200);
    EXPECT_EQ(count_of(card, "\f"), 3) << "four pages of 55 channels";
    // The position of the newline less one for the CR before it is the length of the first line.
    EXPECT_EQ(card.find('\n') - 1, 79u) << "the top line fills the width but the last column";
    // The search starts at at + 1 because later pages begin with their own form feed; from at
    // itself it would find that one again and never advance. On the last page npos is cut down to
    // the card's size.
    for (std::size_t at = 0, sheet = 0; at < card.size(); ++sheet) {
        const std::size_t end = std::min(card.find('\f', at + 1), card.size());
        EXPECT_LE(count_of(card.substr(at, end - at), "\r\n"), 60) << "page " << sheet;
        at = end;
    }
    // 12 characters of title, 56 spaces and 11 of page number make the 79 columns checked above.
    EXPECT_EQ(lines[0], "Channel card" + std::string(56, ' ') + "page 1 of 4");
    EXPECT_EQ(lines[1], "200 channels   LCD Display: Frequency   Protect: Yes");
}

TEST_F(Cli, CardRowsGiveTheTransmitFrequencyFromTheOffset)
{
    std::vector<std::string> rows = example_rows(4);
    // These two rows lie near the ends of the range with the largest offsets used here: 10 + 15
    // must print as 025.0000, with its leading zero, and 999.9950 - 15 as 984.9950.
    rows.push_back("  012   \xB3 010.0000  \xB3 +15.0000 \xB3 Tone  \xB3 250.3");
    rows.push_back("  199   \xB3 999.9950  \xB3 -15.0000 \xB3 T/TSQ \xB3  67.0");
    dir.write("t.txt", table_file(rows));
    ASSERT_EQ(run({"card", path("t.txt"), "-o", path("c.txt")}).status, 0);
    ASSERT_EQ(run({"card", path("t.txt"), "-o", path("c.html")}).status, 0);
    struct Case {
        const char* text;
        const char* html;
    };
    // The transmit frequency is the channel's frequency plus its signed offset: 145.1125 - 0.6000
    // = 144.5125 and 433.0000 - 1.6125 = 431.3875. With mode None the tone is left out.
    const Case cases[] = {
        {"000     145.1125  144.5125  -00.6000  Tone    88.5",
         "<tr><td>000</td><td>145.1125</td><td>144.5125</td><td>-00.6000</td><td class=\"mode\">Tone</td>"
         "<td>88.5</td></tr>"},
        {"001     446.0000  446.0000   00.0000  None",
         "<tr><td>001</td><td>446.0000</td><td>446.0000</td><td>00.0000</td><td class=\"mode\">None</td>"
         "<td></td></tr>"},
        {"002     147.3450  147.9450  +00.6000  T/TSQ  100.0", "<td>147.9450</td><td>+00.6000</td>"},
        {"003     433.0000  431.3875  -01.6125  None", "<td>431.3875</td><td>-01.6125</td>"},
        {"012     010.0000  025.0000  +15.0000  Tone   250.3", "<td>025.0000</td><td>+15.0000</td>"},
        {"199     999.9950  984.9950  -15.0000  T/TSQ   67.0", "<td>984.9950</td><td>-15.0000</td>"},
    };
    const Lines text = card_lines(dir.read("c.txt"));
    const std::string html = dir.read("c.html");
    for (const Case& c : cases) {
        // The text card must hold the row as a whole line, so its spacing counts too; in the HTML
        // a part of the row is enough.
        EXPECT_NE(std::find(text.begin(), text.end(), c.text), text.end()) << c.text;
        EXPECT_NE(html.find(c.html), std::string::npos) << c.html;
    }
    EXPECT_EQ(count_of(html, "<tr><td>"), 6);
    EXPECT_EQ(count_of(html, "<table>"), 1) << "one column for up to 50 channels";
    EXPECT_EQ(text[1], "6 channels   LCD Display: Channel   Protect: No");
}

TEST_F(Cli, CardOfACsvFileHasNoSettingsAndFiftyOneChannelsTakeTwoColumns)
{
    dir.write("t.txt", table_file(example_rows(51)));
    // The CSV made from the table carries no settings, so the card's second line is just the
    // number of channels.
    ASSERT_EQ(run({"convert", path("t.txt"), path("t.csv")}).status, 0);
    ASSERT_EQ(run({"card", path("t.csv"), "-o", path("c.html")}).status, 0);
    // The ending is recognised in capitals too.
    ASSERT_EQ(run({"card", path("t.csv"), "-o", path("C.TXT")}).status, 0);
    const std::string html = dir.read("c.html");
    // 51 is one more than fits a single column of 50, so a second table starts, still on the same
    // sheet.
    EXPECT_EQ(count_of(html, "<table>"), 2);
    EXPECT_EQ(count_of(html, "<section class=\"page\">"), 1);
    EXPECT_EQ(html.find("LCD Display"), std::string::npos);
    EXPECT_EQ(card_lines(dir.read("C.TXT"))[1], "51 channels");

    // The row added here is one the command skips. With --strict that stops the card and leaves no
    // file; without it the card is made from the other 51 channels.
    dir.write("t.csv", dir.read("t.csv") +
                           "60,Tower,118.300000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,5.0W,,,,,\r\n");
    const cli_test::Ran strict = run({"card", "--strict", path("t.csv"), "-o", path("s.txt")});
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find("1 row skipped and --strict given; " + path("s.txt") + " was not written"),
              std::string::npos)
        << strict.err;
    EXPECT_FALSE(std::filesystem::exists(path("s.txt")));
    ASSERT_EQ(run({"card", path("t.csv"), "-o", path("s.txt")}).status, 0);
    EXPECT_EQ(card_lines(dir.read("s.txt"))[1], "51 channels") << "the skipped row left out";
}

TEST_F(Cli, TitlesUpToSixtyCharactersOfOneLineFitTheTopLine)
{
    dir.write("t.txt", table_file(example_rows(3)));
    // 60 characters but 120 bytes, so it is accepted only if the limit counts characters.
    std::string sixty_wide;
    for (int i = 0; i < 60; ++i)
        sixty_wide += "\xC3\xA9";  // e acute in UTF-8: two bytes, one column
    struct Case {
        std::string title;
        int status;
        const char* says;
    };
    // The last three titles have few enough characters and fail for what they hold: a line break,
    // a tab, and a C3 that a space follows where UTF-8 needs a continuation byte.
    const Case cases[] = {
        {std::string(60, 'x'), 0, ""},
        {sixty_wide, 0, ""},
        {std::string(61, 'x'), 2, "--title has at most 60 characters, not 61"},
        {sixty_wide + "x", 2, "--title has at most 60 characters, not 61"},
        {"two\nlines", 2, "--title must be one line of printable text"},
        {"tab\there", 2, "--title must be one line of printable text"},
        {"bad \xC3 byte", 2, "--title must be one line of printable text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The card of an earlier case would otherwise still be there and make a refused title look
        // as if it had been written.
        std::filesystem::remove(path("c.txt"));
        const cli_test::Ran r = run({"card", path("t.txt"), "-o", path("c.txt"), "--title", c.title});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(std::filesystem::exists(path("c.txt")), c.status == 0);
        if (c.status == 0) {
            const std::string top = card_lines(dir.read("c.txt"))[0];
            // The longest title leaves 79 - 60 - 11 = 8 spaces before the page number.
            EXPECT_EQ(top, c.title + std::string(8, ' ') + "page 1 of 1");
            EXPECT_EQ(columns(top), 79u);
        } else {
            EXPECT_NE(r.err.find(std::string("chanprog-cli: ") + c.says + "\n"), std::string::npos) << r.err;
        }
    }
}

TEST_F(Cli, CardRefusesAnotherEndingAnEmptyTableAndAMissingOne)
{
    dir.write("t.txt", table_file(example_rows(3)));
    dir.write("blank.txt", table_file({}));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
        // The file that must not exist after the run. For the case without -o it is a name the
        // command was never given.
        const char* not_written;
    };
    // A wrong command line ends with status 2, a table that is blank or missing with status 1. The
    // name .txt has nothing before its ending and is refused like a wrong ending.
    const Case cases[] = {
        {{"card", path("t.txt"), "-o", path("c.pdf")},
         2,
         "the card's name must end in .html (a page) or .txt (plain text), not '" + path("c.pdf") + "'",
         "c.pdf"},
        {{"card", path("t.txt"), "-o", path("c.htm")}, 2, "the card's name must end in .html", "c.htm"},
        {{"card", path("t.txt"), "-o", path(".txt")}, 2, "the card's name must end in .html", ".txt"},
        {{"card", path("t.txt")}, 2, "card needs -o FILE", "c.txt"},
        {{"card", path("blank.txt"), "-o", path("c.txt")},
         1,
         path("blank.txt") + " has no channel in use; " + path("c.txt") + " was not written",
         "c.txt"},
        {{"card", path("none.txt"), "-o", path("c.txt")}, 1, path("none.txt") + ": ", "c.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> all = {"chanprog-cli"};
        all.insert(all.end(), c.args.begin(), c.args.end());
        const cli_test::Ran r = run_exactly(all);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("chanprog-cli: " + c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(path(c.not_written)));
    }
}

TEST_F(Cli, CardNeverReplacesItsOwnTable)
{
    const std::string table = table_file(example_rows(3));
    dir.write("t.txt", table);
    // The table's own name, the same in capitals, and the same by another path. T.TXT is refused
    // even where the file system would take it for a different file.
    for (const char* name : {"t.txt", "T.TXT", "./t.txt"}) {
        SCOPED_TRACE(name);
        const cli_test::Ran r = run({"card", path("t.txt"), "-o", dir.path() + "/" + name});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("the card would replace the table " + path("t.txt") + "; give it a name of its own"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(dir.read("t.txt"), table);
    }
    // Another name in the same folder is accepted, so the refusal is about the table's file and
    // not its folder.
    EXPECT_EQ(run({"card", path("t.txt"), "-o", path("t2.txt")}).status, 0);
}

}  // namespace
