/*
 * Runs the whole interactive viewer against a prepared script of keys and mouse events and checks
 * the screens it showed. help_system returns only when the viewer has closed, so a test queues its
 * whole input beforehand. Waiting for a key leaves a snapshot; with keys alone, snapshot i is the
 * screen before key i takes effect. Viewer sets up the screen and cursor, runs the script and can
 * check that closing restored both and used up the keys. Pages show 21 chapter lines on rows 2 to
 * 22, from which many of the expected line numbers follow.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "help/globals.h"
#include "help/link_node.h"
#include "help/viewer.h"
#include "tests/help/help_fixture.h"
#include "tests/support/sample_help.h"
#include "tests/support/typing.h"
#include "tests/tui/mouse_fixture.h"
#include "tests/tui/screen_fixture.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/keys.h"

namespace {

using help_test::chapter;
using help_test::numbered_lines;

constexpr unsigned char link_attr = 0x1E;      // help_link_color of the colour palette
constexpr unsigned char selected_attr = 0x70;  // help_highlight_color

// Holds one scripted session: construct it with the keys, write the help files, call run, then
// look at the snapshots. The fixture it derives from provides the folder and the script.
struct Viewer : help_test::HelpTest {
    std::vector<std::uint8_t> before;

    explicit Viewer(const fake::Keys& keys) { script.keys = keys.codes; }
    void run(const char* link = "")
    {
        // Pattern, cursor position and cursor shape are given recognisable values before the
        // viewer opens; expect_closed compares against exactly these.
        before = tui_test::fill_pattern();
        my_gotoyx(7, 9);
        my_setcursor(0x0607);
        help_system(link);
    }
    // An index past the last snapshot throws, so a session that ended too early fails the test
    // instead of reading beyond the list.
    const fake::Snapshot& at(std::size_t i) const { return script.snapshots.at(i); }
    std::string title(std::size_t i) const { return fake::viewer_title(at(i)); }
    // Leaves out columns 0 and 79, the frame and the scroll bar.
    std::string text(std::size_t i, int row) const { return at(i).row(row).substr(1, 78); }
    // The snapshot in which the program waited for the key at index i shows
    // the error panel with message.
    bool shows_error(std::size_t i, const std::string& message) const
    {
        return at(i).row(9).find("ERROR") != std::string::npos && at(i).row(10).find(message) != std::string::npos;
    }
    void expect_closed() const
    {
        // Equality catches both a viewer that closed with keys left over and one that asked for
        // more than were scripted.
        EXPECT_EQ(script.next, script.keys.size());
        EXPECT_EQ(tui_test::cells(), before);
        EXPECT_EQ(fake::snapshot_now().cursor_row, 7);
        EXPECT_EQ(fake::snapshot_now().cursor_column, 9);
        EXPECT_EQ(fake::snapshot_now().cursor_shape, 0x0607);
    }
};

fake::Keys keys(std::initializer_list<std::uint16_t> codes)
{
    return fake::Keys().press(codes);
}

std::string padded(const std::string& text)
{
    // Same limit as a page row: a text of more than 78 characters would make the count wrap.
    return text + std::string(78 - text.size(), ' ');
}

// Where the viewer put the cursor: on the selected link.
std::pair<int, int> cursor(const fake::Snapshot& s)
{
    return {s.cursor_row, s.cursor_column};
}

TEST(HelpViewer, TheEmptyLinkOpensTheFrontChapterAndEscGivesTheScreenBack)
{
    Viewer v(keys({key_esc}));
    // INDEX comes first in the file, so the front chapter has to be found by its name * and not by
    // its position.
    const std::string file = v.use("MAIN.HLP", chapter("INDEX Index", {"no"}) + chapter("* Front Page", {"Hello."}));
    v.run();
    const fake::Snapshot& s = v.at(0);
    EXPECT_EQ(v.title(0), "Front Page");
    std::string shown_path = file;  // upper case, centred on the frame
    for (char& c : shown_path)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    const std::size_t path_at = s.row(0).find(shown_path);
    ASSERT_NE(path_at, std::string::npos) << s.row(0);
    // The spare columns are split evenly, with an odd one going to the right: a path of 31
    // characters starts in column 49 / 2 = 24.
    EXPECT_EQ(int(path_at), (80 - int(file.size())) / 2);
    EXPECT_EQ(s.attr(1, 40), 0x1F);  // help_chapter_color
    EXPECT_EQ(v.text(0, 2), padded("Hello."));
    EXPECT_EQ(s.attr(2, 1), 0x17);
    EXPECT_EQ(s.row(23).substr(24, 9), "Done<ESC>");
    EXPECT_EQ(s.row(23).substr(36, 21), "Back-track<BackSpace>");
    EXPECT_EQ(s.attr(23, 24), 0x20);  // button_color, the key names in button_key_color
    EXPECT_EQ(s.attr(23, 28), 0x2F);
    EXPECT_EQ(s.row(24), "1Help   2Contns 3Index  4       5       6Search 7LdFile 8       9       0       ");
    EXPECT_EQ(s.attr(24, 0), 0x70);     // fkey_numbers_color
    EXPECT_EQ(s.attr(24, 1), 0x70);     // help_f_keys_color
    EXPECT_EQ(s.ch(10, 79), 0xBA);      // no scroll bar
    EXPECT_EQ(s.cursor_shape, 0x2000);  // no link: no cursor
    v.expect_closed();
}

TEST(HelpViewer, ASearchMatchSetsTheFirstLineShownAndIsMarked)
{
    struct Case {
        int lines;
        int match;
        int top;
        int row;
    };
    const Case cases[] = {
        {100, 0, 0, 2},    {100, 5, 0, 7},    {100, 10, 0, 12},  {100, 11, 1, 12},
        {100, 30, 20, 12}, {100, 95, 79, 18}, {100, 89, 79, 12}, {15, 12, 0, 14},
    };
    for (const Case& c : cases) {
        Viewer v(keys({key_esc}));
        std::vector<std::string> lines = numbered_lines(c.lines);
        lines[std::size_t(c.match)] += " the Needle";
        v.use("MAIN.HLP", chapter("C Chapter", lines));
        v.run("C%needle");
        // Just the first seven columns are compared, because with match 0 the top line itself goes
        // on with the needle.
        EXPECT_EQ(v.text(0, 2).substr(0, 7), padded("line " + std::to_string(c.top)).substr(0, 7)) << c.match;
        EXPECT_EQ(fake::search_mark(v.at(0)), "Needle") << c.match;
        EXPECT_EQ(v.at(0).attr(c.row, int(("line " + std::to_string(c.match) + " the ").size()) + 1), 0xF1) << c.match;
        v.expect_closed();
    }
}

// A key and the chapter line then on row 2.
struct ScrollStep {
    std::uint16_t key;
    int top;
};

// Each step's key, then Esc.
fake::Keys scroll_keys(std::span<const ScrollStep> steps)
{
    // One key per step, so step i's result is in snapshot i + 1; snapshot 0 is the page as it
    // opened.
    fake::Keys k;
    for (const ScrollStep& s : steps)
        k.press({s.key});
    return k.press({key_esc});
}

void expect_tops(const Viewer& v, std::span<const ScrollStep> steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(v.text(i + 1, 2), padded("line " + std::to_string(steps[i].top))) << i;
}

TEST(HelpViewer, ScrollingALongChapter)
{
    // With 100 lines the last possible top is 100 - 21 = 79. PgDn and PgUp move by 21, as in 78 to
    // 57, and at either end a further key leaves the page where it is.
    const ScrollStep steps[] = {{key_pgdn, 21}, {key_down, 22}, {key_end, 79}, {key_pgdn, 79}, {key_down, 79},
                                {key_up, 78},   {key_pgup, 57}, {key_home, 0}, {key_up, 0},    {key_pgup, 0}};
    Viewer v(scroll_keys(steps));
    v.use("MAIN.HLP", chapter("* Long", numbered_lines(100)));
    v.run();
    EXPECT_EQ(v.at(0).ch(1, 79), 0x18);  // the bar's arrows on rows 1 and 22
    EXPECT_EQ(v.at(0).ch(22, 79), 0x19);
    EXPECT_EQ(v.at(0).ch(2, 79), 0xB2);  // its thumb at the top
    expect_tops(v, steps);
    EXPECT_EQ(v.at(3).ch(21, 79), 0xB2);  // at the end, the thumb at the bottom
    v.expect_closed();
}

TEST(HelpViewer, DownAndUpScrollByALineUpToEitherEndAndNoFurther)
{
    // Reaches both limits by End and Home as well as by single steps, then moves away again, so a
    // top that had run past a limit would show in the next step.
    const ScrollStep steps[] = {{key_end, 79}, {key_up, 78}, {key_down, 79}, {key_down, 79}, {key_home, 0},
                                {key_down, 1}, {key_up, 0},  {key_up, 0},    {key_down, 1}};
    Viewer v(scroll_keys(steps));
    v.use("MAIN.HLP", chapter("* Long", numbered_lines(100)));
    v.run();
    expect_tops(v, steps);
    v.expect_closed();
}

TEST(HelpViewer, AShortChapterDoesNotScroll)
{
    const fake::Keys k = keys({key_pgdn, key_end, key_down, key_tab, key_up, key_pgup, key_home, key_esc});
    Viewer v(k);
    // 21 lines fill rows 2 to 22 exactly, the longest chapter that needs no scrolling. One more
    // line would make these keys move it.
    v.use("MAIN.HLP", chapter("* Short", numbered_lines(21)));
    v.run();
    for (std::size_t i = 1; i < k.codes.size(); ++i)
        EXPECT_EQ(v.at(i).cells, v.at(0).cells) << i;
    v.expect_closed();
}

// Drawn, the front page has "one" in columns 5 to 7 and "Two" from column 12 on row 2, and "three"
// from column 3 on row 3. "three" has no quick key. ONE links to a chapter that does not exist,
// and TWO links back to the front.
const std::string linked_file = chapter("* Front", {"See @ONE[!one] or @TWO[!Two] or", "  @THREE[three]."}) +
                                chapter("ONE One", {"Go @TWO[to two] or @NOPE[!nowhere]."}) +
                                chapter("TWO Two", {"Back to @*[the front]."}) + chapter("THREE Three", {"Three."});

TEST(HelpViewer, TabSelectsLinksEnterFollowsAndBackspaceComesBack)
{
    // The third Tab goes from the last link round to the first, and Shift-Tab goes back round to
    // the last. Left and Right then move to the link before and after.
    Viewer v(keys({key_tab, key_tab, key_tab, key_shift_tab, key_left, key_right, key_enter, key_backspace,
                   key_backspace, key_esc}));
    v.use("MAIN.HLP", linked_file);
    v.run();
    const std::pair<int, int> one{2, 5}, two{2, 12}, three{3, 3};
    const std::pair<int, int> expected[] = {one, two, three, one, three, two, three};
    // Covers the opening page and the six moves; key 6 is the Enter that leaves the page.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(cursor(v.at(i)), expected[i]) << i;
    EXPECT_EQ(v.at(0).attr(2, 5), selected_attr);
    EXPECT_EQ(v.at(0).attr(2, 12), link_attr);
    EXPECT_EQ(v.at(0).cursor_shape, 0x0607);  // the insert cursor on a selected link
    EXPECT_EQ(v.title(7), "Three");           // Enter on three
    EXPECT_EQ(v.title(8), "Front");           // Backspace: the front page, three selected
    EXPECT_EQ(cursor(v.at(8)), three);
    EXPECT_EQ(v.at(9).cells, v.at(8).cells);  // Backspace on the first level does nothing
    v.expect_closed();
}

TEST(HelpViewer, AClickOnALinkFollowsItAndBesideItDoesNothing)
{
    Viewer v(keys({key_esc}));
    v.use("MAIN.HLP", linked_file);
    // Mouse events have to be queued before run, which does not return until the session is over.
    mouse_test::plug_in();
    for (int column : {4, 8, 7})  // before one, after it, its last cell
        mouse_test::add(v.script, 0, mouse_test::press(2, column));
    v.run();
    // Two snapshots mean that the clicks beside the link opened nothing; just the one on its last
    // cell, column 7, led to another page.
    ASSERT_EQ(v.script.snapshots.size(), 2u);
    EXPECT_EQ(v.title(0), "Front");
    EXPECT_EQ(v.title(1), "One");
    v.expect_closed();
}

TEST(HelpViewer, TheWheelScrollsALineANotchUpToEitherEnd)
{
    Viewer v(keys({key_end, key_esc}));
    v.use("MAIN.HLP", chapter("* Long", numbered_lines(100)));
    mouse_test::plug_in();
    for (int step : {-1, 1, 1})  // at the top the first does nothing
        mouse_test::add(v.script, 0, mouse_test::wheel(step));
    mouse_test::add(v.script, 1, mouse_test::wheel(1));  // at the end: nothing
    v.run();
    ASSERT_EQ(v.script.snapshots.size(), 4u);
    // Of the three steps the first has no room to go up, so two lines down remain.
    EXPECT_EQ(v.text(1, 2), padded("line 2"));
    EXPECT_EQ(v.text(3, 2), padded("line 79"));
    v.expect_closed();
}

TEST(HelpViewer, EscClosesEveryLevelAtOnce)
{
    // The Enters go from Front to One, Two and back to Front. A link to a chapter already open
    // adds a level rather than returning to the old one, yet a single Esc has to close them all.
    Viewer v(keys({key_enter, key_enter, key_enter, key_esc}));
    v.use("MAIN.HLP", linked_file);
    v.run();
    EXPECT_EQ(v.title(1), "One");
    EXPECT_EQ(v.title(2), "Two");
    EXPECT_EQ(v.title(3), "Front");  // a fourth level
    v.expect_closed();
}

TEST(HelpViewer, AMissingChapterIsReportedAndTheLinkStaysSelected)
{
    // The first Enter opens One, Tab moves to its second link and Enter fails on it. The space
    // dismisses the message, after which snapshot 4 shows One again.
    Viewer v(keys({key_enter, key_tab, key_enter, key_space, key_esc}));
    const std::string file = v.use("MAIN.HLP", linked_file);
    v.run();
    EXPECT_TRUE(v.shows_error(3, "chapter \"NOPE\" not found in file \"")) << v.at(3).row(10);
    EXPECT_EQ(v.title(4), "One");
    // "Go to two or " takes 13 columns, so "nowhere" starts in column 14.
    EXPECT_EQ(cursor(v.at(4)), std::make_pair(2, 14));
    v.expect_closed();
}

TEST(HelpViewer, QuickKeysSelectTheirLinkInEitherCase)
{
    // Each letter is one key, so the results are in snapshots 1 to 4. The t finds Two, as the link
    // "three" has no ! in its text.
    Viewer v(fake::Keys().type("tozO").press({key_esc}));
    v.use("MAIN.HLP", linked_file);
    v.run();
    EXPECT_EQ(cursor(v.at(1)), std::make_pair(2, 12));  // t: Two
    EXPECT_EQ(cursor(v.at(2)), std::make_pair(2, 5));   // o: one
    EXPECT_EQ(cursor(v.at(3)), std::make_pair(2, 5));   // z: none, the selection stays
    EXPECT_EQ(cursor(v.at(4)), std::make_pair(2, 5));
    v.expect_closed();
}

TEST(HelpViewer, UpAndDownGoToTheLinkBesideThenScrollTheText)
{
    std::vector<std::string> lines = numbered_lines(40);
    lines[1] = "@A[first]";
    lines[3] = "@B[below]";
    lines[21] = "@C[next page]";
    Viewer v(keys({key_down, key_down, key_down, key_up, key_up, key_up, key_esc}));
    v.use("MAIN.HLP", chapter("* Links", lines));
    v.run();
    struct Step {
        int top;
        std::pair<int, int> selected;
    };
    const Step steps[] = {
        {0, {3, 1}},   // A, the first link
        {0, {5, 1}},   // Down: B, two rows below
        {1, {22, 1}},  // none below: the text moves, and C, now on the page, follows B
        {2, {21, 1}},  // the text moves with C
        {2, {3, 1}},   // Up: the link before C
        {1, {2, 1}},   // none above B: the text moves, and A came back
        {0, {3, 1}},   // the text moves with A
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(cursor(v.at(i)), steps[i].selected) << i;
        const std::string first = steps[i].top == 1 ? "first" : "line " + std::to_string(steps[i].top);
        EXPECT_EQ(v.text(i, 2), padded(first)) << i;
    }
    v.expect_closed();
}

TEST(HelpViewer, TheFunctionKeysOpenHelpOnHelpTheContentsAndTheIndex)
{
    Viewer v(keys({key_f3, key_f2, key_f1, key_f2, key_f3, key_esc}));
    v.use("MAIN.HLP", chapter("* Front", {"x"}) + chapter("INDEX Main Index", {"y"}));
    // F1 opens VELA.HLP from the same folder. From then on F2 and F3 refer to that file, so its
    // front and index titles differ from those of MAIN.HLP.
    v.dir.write("VELA.HLP", chapter("* Using Help", {"z"}) + chapter("INDEX Viewer Index", {"w"}));
    v.run();
    const char* titles[] = {"Front", "Main Index", "Front", "Using Help", "Using Help", "Viewer Index"};
    for (std::size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(v.title(i), titles[i]) << i;
    EXPECT_NE(v.at(5).row(0).find("VELA.HLP"), std::string::npos);  // the index of the file on screen
    v.expect_closed();
}

TEST(HelpViewer, WithoutASelectedLinkAFunctionKeyKeepsTheFirstLineItBeganWith)
{
    Viewer v(keys({key_pgdn, key_f2, key_backspace, key_esc}));
    v.use("MAIN.HLP", chapter("* Long", numbered_lines(60)));
    v.run();
    EXPECT_EQ(v.text(1, 2), padded("line 21"));
    EXPECT_EQ(v.text(3, 2), padded("line 0"));
    v.expect_closed();
}

TEST(HelpViewer, SearchOpensTheChapterAtTheTextAsANewLevel)
{
    fake::Keys k;
    k.press({key_f6}).type("LINE 30").press({key_enter, key_backspace, key_f6});
    k.type("absent").press({key_enter, key_space, key_f6, key_esc, key_esc});
    Viewer v(k);
    v.use("MAIN.HLP", chapter("* Long", numbered_lines(60)));
    v.run();
    const fake::Snapshot& panel = v.at(1);
    EXPECT_NE(panel.row(8).find("SEARCH"), std::string::npos);
    EXPECT_EQ(panel.row(9).substr(13, 12), "Search For: ");
    EXPECT_EQ(panel.row(12).substr(23, 9), "OK<ENTER>");
    EXPECT_EQ(panel.row(12).substr(34, 11), "Cancel<ESC>");
    EXPECT_EQ(panel.row(12).substr(47, 8), "Help<F1>");
    const std::size_t found = 9;  // after F6, the seven letters and Enter
    EXPECT_EQ(v.text(found, 2), padded("line 20"));
    EXPECT_EQ(fake::search_mark(v.at(found)), "line 30");
    EXPECT_EQ(v.text(found + 1, 2), padded("line 0"));  // Backspace
    EXPECT_EQ(fake::search_mark(v.at(found + 1)), "");
    // After Backspace and F6, the six letters and Enter are keys 11 to 17, so the message is in
    // snapshot 18, nine after found.
    EXPECT_TRUE(v.shows_error(found + 9, "search string \"absent\" not found"));
    // F6 then Esc leaves the page as it was.
    EXPECT_EQ(v.at(found + 12).cells, v.at(found + 10).cells);
    v.expect_closed();
}

TEST(HelpViewer, F7OpensTheFrontChapterOfTheFileChosenInThePrompt)
{
    // The page is left on line 21; "ot" selects OTHER.HLP in the prompt.
    Viewer v(fake::Keys().press({key_pgdn, key_f7}).type("ot").press({key_enter, key_backspace, key_esc}));
    const std::string main = v.use("MAIN.HLP", chapter("* Long", numbered_lines(60)));
    v.dir.write("OTHER.HLP", chapter("INDEX Other Index", {"no"}) + chapter("* Other Front", {"Elsewhere."}));
    v.dir.write("NOTES.TXT", "not a help file");
    v.run();
    const fake::Snapshot& prompt = v.at(2);
    EXPECT_NE(prompt.row(2).find("SELECT HELP FILE"), std::string::npos) << prompt.row(2);
    // The file name is cut off the path to leave the folder with its final separator, in capitals
    // as the prompt shows it.
    const std::string folder = fake::upper(main.substr(0, main.size() - std::string("MAIN.HLP").size()));
    EXPECT_NE(prompt.row(3).find(folder + "MAIN.HLP"), std::string::npos) << prompt.row(3);  // the first file
    EXPECT_NE(prompt.row(5).find("*.HLP"), std::string::npos) << prompt.row(5);
    EXPECT_EQ(prompt.row(6).find("NOTES.TXT"), std::string::npos);
    EXPECT_EQ(v.title(5), "Other Front");
    EXPECT_NE(v.at(5).row(0).find(folder + "OTHER.HLP"), std::string::npos) << v.at(5).row(0);
    EXPECT_EQ(v.text(6, 2), padded("line 21"));  // Backspace: the page where it was left
    // Stops here if the history is empty, since the next line reads its first entry.
    ASSERT_EQ(hfile_history.count, 1);
    EXPECT_EQ(std::string(hfile_history.list[0]), folder + "OTHER.HLP");
    v.expect_closed();
}

TEST(HelpViewer, F7ThenEscInThePromptLeavesThePageAsItWas)
{
    // Tab selects Two, and the Enter after the cancelled prompt must follow it. This proves that
    // the selection itself survived and not just its picture.
    Viewer v(keys({key_tab, key_f7, key_esc, key_enter, key_esc}));
    v.use("MAIN.HLP", linked_file);
    v.run();
    EXPECT_NE(v.at(2).row(2).find("SELECT HELP FILE"), std::string::npos) << v.at(2).row(2);
    EXPECT_EQ(v.at(3).cells, v.at(1).cells);
    EXPECT_EQ(cursor(v.at(3)), cursor(v.at(1)));  // Two is still selected
    EXPECT_EQ(v.title(4), "Two");
    // A cancelled prompt adds nothing to the file history.
    EXPECT_EQ(hfile_history.count, 0);
    v.expect_closed();
}

TEST(HelpViewer, SearchTextsMayNotHoldTheLinkCharacters)
{
    fake::Keys k;
    // The refused text is still in the field when 9 is typed. The search then marks just "9", so
    // the new typing has replaced the old text.
    k.press({key_f6}).type("a%b").press({key_enter, key_space}).type("9").press({key_enter, key_esc});
    Viewer v(k);
    v.use("MAIN.HLP", chapter("* Page", numbered_lines(12)));
    v.run();
    EXPECT_TRUE(v.shows_error(5, "Special characters %,^,! and @ are prohibited in search strings"));
    EXPECT_NE(v.at(6).row(8).find("SEARCH"), std::string::npos);  // the field again
    ASSERT_EQ(v.script.snapshots.size(), 9u);
    EXPECT_EQ(v.text(8, 2), padded("line 0"));
    EXPECT_EQ(fake::search_mark(v.at(8)), "9");
    v.expect_closed();
}

TEST(HelpViewer, TheSearchPanelsHelpOpensAViewerOfItsOwn)
{
    fake::Keys k;
    // F6 opens the panel and F1 a second viewer, where Enter follows a link. The three Esc keys
    // close that viewer, then the panel, then the first viewer.
    k.press({key_f6, key_f1, key_enter, key_esc, key_esc, key_esc});
    Viewer v(k);
    v.use("MAIN.HLP", chapter("* Front", {"See @ONE[one]."}) + chapter("ONE One", {"x"}));
    // One definition, so that both viewers have a global list to build and give back, not just a
    // link list.
    v.dir.write("HELP.GLB", "G,T,1\r\n");
    v.run();
    EXPECT_EQ(v.title(2), "Front");  // the second viewer
    EXPECT_EQ(v.title(3), "One");
    // Back in the first viewer's search panel, then on its page: its link
    // list and definitions are there again.
    EXPECT_NE(v.at(4).row(8).find("SEARCH"), std::string::npos);
    EXPECT_EQ(v.at(4).row(12).substr(47, 8), "Help<F1>");
    // Compares the whole screen, so the second viewer must have left the first one's page, colours
    // and selected link as they were.
    EXPECT_EQ(v.at(5).cells, v.at(0).cells);
    EXPECT_EQ(global_list, nullptr);
    EXPECT_EQ(start_link, nullptr);
    v.expect_closed();
}

TEST(HelpViewer, AFileOrChapterThatCannotBeShownClosesTheViewerWithAMessage)
{
    struct Case {
        const char* link;
        std::string message;
    };
    Viewer probe(keys({}));
    const std::string main = probe.dir.dos("MAIN.HLP");
    const Case cases[] = {
        {"NOFILE^*", "cannot open help file \""},
        {"NOPE", "chapter \"NOPE\" not found in file \""},
        {"LONG", "chapter \"LONG\" is too long in file \""},
        {"*%absent", "search string \"absent\" not found"},
    };
    for (const Case& c : cases) {
        Viewer v(keys({key_enter}));
        // The LONG chapter is a header followed by 40000 empty lines, written by hand as it needs
        // no text.
        v.use("MAIN.HLP", chapter("* Front", {"x"}) + "\fLONG\r\n" + std::string(40000, '\n'));
        v.run(c.link);
        // The message is the one thing the viewer waited on. With no earlier page to fall back to,
        // the key that dismisses it also ends the session.
        ASSERT_EQ(v.script.snapshots.size(), 1u) << c.link;
        EXPECT_TRUE(v.shows_error(0, c.message)) << c.link << ": " << v.at(0).row(10);
        v.expect_closed();
    }
}

TEST(HelpViewer, LevelsAreBounded)
{
    fake::Keys k;
    // run opens the first level itself, so all but the last of these Enters succeed and the last
    // one asks for a level beyond the limit.
    for (int i = 0; i < max_help_levels; ++i)
        k.press({key_enter});
    k.press({key_space, key_esc});  // the message, then the viewer
    Viewer v(k);
    v.use("MAIN.HLP", chapter("* Loop", {"@*[again]"}));
    v.run();
    const std::size_t refused = std::size_t(max_help_levels);
    EXPECT_EQ(v.title(refused - 1), "Loop");
    EXPECT_TRUE(v.shows_error(refused, "not enough free memory"));
    EXPECT_EQ(v.title(refused + 1), "Loop");  // the page stays, its link selected
    EXPECT_EQ(cursor(v.at(refused + 1)), std::make_pair(2, 1));
    // The count of open levels is a global. If closing left it above zero, a later viewer would
    // reach the limit too early.
    EXPECT_EQ(help_levels, 0);
    v.expect_closed();
}

TEST(HelpViewer, DefinitionsOfTheCurrentFolderAreReadAtEveryOpening)
{
    // One Esc for each of the two openings; the second one takes its snapshot at index 1.
    Viewer v(keys({key_esc, key_esc}));
    v.use("MAIN.HLP", chapter("* Front", {"Dealer: ^G\"DEALER\"."}));
    v.dir.write("HELP.GLB", "DEALER,T,Smith\r\n");
    v.run();
    EXPECT_EQ(v.text(0, 2), padded("Dealer: Smith."));
    EXPECT_EQ(global_list, nullptr);
    v.dir.write("HELP.GLB", "DEALER,T,Jones\r\n");
    // Called directly and not through run, right after the definitions were rewritten, so an old
    // value kept in memory would show as Smith.
    help_system("");
    EXPECT_EQ(v.text(1, 2), padded("Dealer: Jones."));
}

TEST(HelpViewer, AHelpGlbLongerThanOneMebibyteIsRefusedWithTheMessageAndHelpOpensWithoutIt)
{
    // Tests both sides of the limit: a file of exactly max_help_global_bytes is still read, and
    // one byte more is refused.
    for (const long size : {max_help_global_bytes, max_help_global_bytes + 1}) {
        const bool refused = size > max_help_global_bytes;
        Viewer v(refused ? keys({key_enter, key_esc}) : keys({key_esc}));
        v.use("MAIN.HLP", chapter("* Front", {"Dealer: ^G\"DEALER\"."}));
        const std::string last = "DEALER,T,Smith\r\n";
        // Filler, a line end of two characters and the definition add up to exactly size. With the
        // definition at the very end, it is found only if the file is read to its last byte.
        v.dir.write("HELP.GLB", std::string(std::size_t(size) - last.size() - 2, 'x') + "\r\n" + last);
        v.run();
        const std::string message = "cannot open help file \"" + fake::upper(v.dir.dos("HELP.GLB")) + "\"";
        ASSERT_EQ(v.script.snapshots.size(), refused ? 2u : 1u) << size;
        if (refused) {
            // The message grows with the path of the test folder, so only its first 68 characters
            // are compared.
            EXPECT_TRUE(v.shows_error(0, message.substr(0, 68))) << v.at(0).row(10);
        }
        // A refused file leaves DEALER undefined, and an undefined reference without a width draws
        // nothing between the blank and the full stop.
        EXPECT_EQ(v.text(refused ? 1 : 0, 2), padded(refused ? "Dealer: ." : "Dealer: Smith.")) << size;
        v.expect_closed();
    }
}

TEST(HelpViewer, AFiftyMegabyteHelpGlbCostsNoMemory)
{
    Viewer v(keys({key_enter, key_esc}));
    v.use("MAIN.HLP", chapter("* Front", {"Dealer: ^G\"DEALER\"."}));
    {
        // Written in pieces, so that the test itself stays small.
        std::ofstream glb(v.dir.path() + "/HELP.GLB", std::ios::binary);
        // The definition line has 16 characters, so 4096 copies give a piece of exactly 65536. The
        // loop below writes 763 of them, 50,003,968 bytes in all.
        const std::string lines = [] {
            std::string piece;
            while (piece.size() < 65536)
                piece += "DEALER,T,Smith\r\n";
            return piece;
        }();
        for (std::size_t written = 0; written < 50'000'000; written += lines.size())
            glb << lines;
    }
    // The inner block has ended by now, which closed the stream and wrote out its last bytes
    // before the viewer opens the file.
    v.run();
    EXPECT_TRUE(v.shows_error(0, "cannot open help file \""));
    EXPECT_EQ(v.text(1, 2), padded("Dealer: ."));
    v.expect_closed();
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
    // The peak is counted in KiB on Linux, so the limit is 100 MiB. It belongs to the whole
    // process and never falls, so memory used by tests that ran earlier in it counts too.
    EXPECT_LT(usage.ru_maxrss, 100L * 1024) << "peak resident KiB";
}

TEST(HelpViewer, InsideADialogTheCursorComesBackInTheEditShape)
{
    Viewer v(keys({key_esc}));
    v.use("MAIN.HLP", chapter("* Front", {"x"}));
    const unsigned dialog_keys[] = {key_esc};
    Dialog d = create_dialog(3, 3, 5, 20, "D", dialog_keys, 1);
    // Set to overtype while the cursor has the insert shape 0607h. Inside a dialog the viewer must
    // go by insert_status and not simply restore the shape it found.
    insert_status = 0;
    my_setcursor(0x0607);
    help_system("");
    EXPECT_EQ(fake::snapshot_now().cursor_shape, 0x0007);  // overtype, as insert_status says
    remove_dialog(d);
}

}  // namespace
