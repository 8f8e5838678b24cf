#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_screen.h"
#include "app/run_app.h"
#include "app/settings.h"
#include "channel/channel.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/fake_pc.h"
#include "tests/support/in_folder.h"
#include "tests/support/sample_help.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typing.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"

namespace {

constexpr std::uint16_t key_y = 0x1579;
constexpr std::uint16_t key_n = 0x316E;
const char question[] = "Channel Table Not Saved.  Are You Sure?";

// Screen rows of the list: channel row start - 1 + i is on row 3 + i.
constexpr int first_list_row = 3;
constexpr int mark_col = 2;
constexpr int text_col = 3;
constexpr int bar_col = 49;

std::string blank_row(int n)
{
    char row[channel_row_length + 1];
    std::snprintf(row, sizeof row, "  %03d   \xB3           \xB3          \xB3       \xB3      ", n);
    return row;
}

void use_channel(int n)
{
    merge_channel(channel_list[n], n, "145.0125", 2, "-00.6000", 1, 2, 8);
}

// The main window alone, on a patterned screen.
fake::Script& start(std::vector<std::uint16_t> keys)
{
    return shell_test::main_window(std::move(keys));
}

bool asks_the_question(const fake::Snapshot& shot)
{
    return shot.row(9).find(question) != std::string::npos && shot.row(8).find("CONFIRMATION") != std::string::npos;
}

TEST(MainWindow, ShowsTheChannelListOverTheStartUpScreen)
{
    fake::TempDir dir;
    fake::Script& s = fake::boot({key_alt_x});
    shell_test::run_program(dir);
    const fake::Snapshot& shot = s.snapshots.at(0);

    const std::string top = shot.row(1).substr(1, 50);
    EXPECT_EQ(top, "\xDA" + std::string(20, '\xC4') + "UNTITLED" + std::string(20, '\xC4') + "\xB7");
    EXPECT_EQ(shot.row(2).substr(1, 50), "\xB3 Channel \xB3 Frequency \xB3  Offset  \xB3 CTCSS \xB3 Tone  \xBA");
    EXPECT_EQ(shot.row(3).substr(1, 50), "\xB3\x10" + blank_row(0) + "\x18\xBA");
    EXPECT_EQ(shot.row(4).substr(1, 50), "\xB3\xB3" + blank_row(1) + "\xB2\xBA");
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(shot.row(3 + i).substr(1, 50), "\xB3\xB3" + blank_row(i) + "\xB0\xBA") << i;
    EXPECT_EQ(shot.row(11).substr(1, 50), "\xB3\xB3" + blank_row(8) + "\x19\xBA");
    EXPECT_EQ(shot.row(12).substr(1, 50), "\xD4" + std::string(48, '\xCD') + "\xBC");

    // The focused list: its highlighted row, bright side lines and bar.
    for (int x = mark_col; x < bar_col; ++x)
        EXPECT_EQ(shot.attr(3, x), 0x1F) << x;
    EXPECT_EQ(shot.attr(4, mark_col), 0x31);
    EXPECT_EQ(shot.attr(4, text_col), 0x30);
    EXPECT_EQ(shot.attr(5, bar_col), 0x31);
    EXPECT_EQ(shot.attr(2, 5), 0x70);  // the header
    EXPECT_EQ(shot.attr(1, 22), 0x70);
    EXPECT_EQ(shot.cursor_row, 3);
    EXPECT_EQ(shot.cursor_column, text_col);

    // The shadow, and the start-up screen around it.
    EXPECT_EQ(shot.attr(2, 51), 0x08);
    EXPECT_EQ(shot.attr(13, 52), 0x08);
    EXPECT_EQ(shot.attr(13, 3), 0x08);
    EXPECT_EQ(shot.attr(1, 51), 0x71);
    EXPECT_EQ(shot.row(0).substr(0, 8), "  File  ");
    EXPECT_EQ(shot.row(24).substr(0, 8), " F1 Help");
}

struct BrowseCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int start;
    int select;
};

class MainWindowBrowsing : public testing::TestWithParam<BrowseCase> {};

TEST_P(MainWindowBrowsing, MovesTheSelection)
{
    const BrowseCase& c = GetParam();
    std::vector<std::uint16_t> keys = c.keys;
    keys.push_back(key_alt_x);
    fake::Script& s = start(keys);
    run_app(nullptr, false);
    EXPECT_EQ(channel_start, c.start);
    EXPECT_EQ(channel_select, c.select);

    const fake::Snapshot& last = s.snapshots.back();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(last.row(first_list_row + i).substr(text_col, channel_row_length), blank_row(c.start - 1 + i)) << i;
    EXPECT_EQ(last.ch(first_list_row + c.select - c.start, mark_col), 0x10);
}

INSTANTIATE_TEST_SUITE_P(TwoHundredRows, MainWindowBrowsing,
                         testing::Values(BrowseCase{"Down", {key_down}, 1, 2},
                                         BrowseCase{"UpOnTheFirst", {key_up}, 1, 1},
                                         BrowseCase{"PgDn", {key_pgdn}, 9, 9}, BrowseCase{"End", {key_end}, 192, 200},
                                         BrowseCase{"EndPgUp", {key_end, key_pgup}, 184, 192},
                                         BrowseCase{"EndHome", {key_end, key_home}, 1, 1},
                                         BrowseCase{"TypeAhead", {' ', ' ', '1', '5', '0'}, 143, 151}),
                         [](const testing::TestParamInfo<BrowseCase>& i) { return std::string(i.param.name); });

TEST(MainWindow, BlankTableLeavesAtOnceWhateverIsSavedSays)
{
    fake::Script& s = start({key_alt_x});
    const auto before = tui_test::cells();
    is_saved = 0;
    run_app(nullptr, false);
    EXPECT_EQ(s.snapshots.size(), 1u);
    EXPECT_EQ(tui_test::cells(), before);
    EXPECT_EQ(dialog_level, 0);
    EXPECT_EQ(critical_key_count, 0);
}

TEST(MainWindow, SavedTableLeavesAtOnce)
{
    fake::Script& s = start({key_alt_x});
    use_channel(3);
    is_saved = 1;
    run_app(nullptr, false);
    EXPECT_EQ(s.snapshots.size(), 1u);
}

TEST(MainWindow, UnsavedTableAsksAndNoKeepsTheSelection)
{
    fake::Script& s = start({key_down, key_down, key_alt_x, key_n, key_alt_x, key_esc, key_alt_x, key_y});
    use_channel(3);
    is_saved = 0;
    run_app(nullptr, false);

    ASSERT_EQ(s.snapshots.size(), 8u);
    EXPECT_TRUE(asks_the_question(s.snapshots[3]));
    EXPECT_EQ(s.snapshots[4].row(5), s.snapshots[2].row(5));  // back in the list, on row 3
    EXPECT_EQ(s.snapshots[4].ch(5, mark_col), 0x10);
    EXPECT_EQ(s.snapshots[4].cursor_row, 5);
    EXPECT_TRUE(asks_the_question(s.snapshots[5]));  // Esc counts as no
    EXPECT_TRUE(asks_the_question(s.snapshots[7]));
    EXPECT_EQ(channel_select, 3);
    EXPECT_EQ(is_saved, 0);  // the yes marks nothing: the program ends
}

TEST(MainWindow, DelOnABlankRowAsksNothing)
{
    fake::Script& s = start({key_del, key_alt_x});
    run_app(nullptr, false);
    ASSERT_EQ(s.snapshots.size(), 2u);
    EXPECT_EQ(s.snapshots[1].cells, s.snapshots[0].cells);
    EXPECT_EQ(is_saved, 1);
}

TEST(MainWindow, DelBlanksTheSelectedRowOnYes)
{
    fake::Script& s = start({key_down, key_down, key_del, key_y, key_alt_x, key_y});
    use_channel(0);
    use_channel(2);
    char kept[channel_row_length + 1];
    std::strcpy(kept, channel_list[0]);
    run_app(nullptr, false);

    EXPECT_NE(s.snapshots[3].row(9).find("Blank Channel?"), std::string::npos);
    EXPECT_EQ(std::string(channel_list[2]), blank_row(2));
    EXPECT_STREQ(channel_list[0], kept);
    // The list shows the blank row at once, and the unsaved table is guarded.
    EXPECT_EQ(s.snapshots[4].row(5).substr(text_col, channel_row_length), blank_row(2));
    EXPECT_TRUE(asks_the_question(s.snapshots[5]));
}

TEST(MainWindow, EnterEditsTheSelectedChannel)
{
    fake::Keys k;
    for (int i = 0; i < 12; ++i)
        k.press({key_down});
    k.press({key_enter}).type("145.0125").press({key_tab}).type("-0.6000").press({key_tab, key_down, key_tab});
    for (int i = 0; i < 7; ++i)
        k.press({key_down});
    k.press({key_enter, key_alt_x, key_y});
    fake::Script& s = start(k.codes);
    run_app(nullptr, false);
    const std::string row_012 = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";
    EXPECT_EQ(std::string(channel_list[12]), row_012);
    EXPECT_NE(s.snapshots.at(13).row(14).find("Channel Number: 012"), std::string::npos);
    // Back in the list, the row shows the new channel and the table is unsaved.
    const fake::Snapshot& back = s.snapshots.at(s.snapshots.size() - 2);
    EXPECT_EQ(back.row(first_list_row + 8).substr(text_col, channel_row_length), row_012);
    EXPECT_TRUE(asks_the_question(s.snapshots.back()));
}

TEST(MainWindow, F1OpensTheFrontChapterAndEscGivesTheWindowBack)
{
    // F1 opens help at its front chapter, and Esc gives the main window back.
    fake::Script& s = start({key_f1, key_esc, key_alt_x, key_y});
    fake::TempDir dir;
    fake::use_sample_help(dir, {{"*", {"Front."}}});
    use_channel(0);
    is_saved = 0;
    const std::string row_0 = channel_list[0];
    run_app(nullptr, false);
    ASSERT_EQ(s.snapshots.size(), 4u);
    EXPECT_EQ(fake::viewer_title(s.snapshots[1]), "Chapter *");
    EXPECT_EQ(s.snapshots[2].cells, s.snapshots[0].cells);
    EXPECT_TRUE(asks_the_question(s.snapshots[3]));
    EXPECT_EQ(channel_list[0], row_0);
}

// No, then yes: only after yes does the file prompt open; cancelled, it
// leaves the table as it was, still guarded.
TEST(MainWindow, F3AsksAboutAnUnsavedTableBeforeTheFilePrompt)
{
    fake::TempDir dir;
    fake::InFolder here(dir.path());
    fake::Script& s = start({key_f3, key_n, key_f3, key_y, key_esc, key_alt_x, key_y});
    use_channel(0);
    is_saved = 0;
    const std::string row_0 = channel_list[0];
    run_app(nullptr, false);
    ASSERT_EQ(s.snapshots.size(), 7u);
    EXPECT_TRUE(asks_the_question(s.snapshots[1]));
    EXPECT_EQ(s.snapshots[2].cells, s.snapshots[0].cells);
    EXPECT_TRUE(asks_the_question(s.snapshots[3]));
    const fake::Snapshot& prompt = s.snapshots[4];
    EXPECT_NE(prompt.row(2).find("OPEN FILE"), std::string::npos) << prompt.row(2);
    EXPECT_EQ(prompt.row(3).substr(14, 8), "UNTITLED");
    EXPECT_EQ(s.snapshots[5].cells, s.snapshots[0].cells);
    EXPECT_TRUE(asks_the_question(s.snapshots[6]));
    EXPECT_EQ(channel_list[0], row_0);
    EXPECT_EQ(is_saved, 0);
}

TEST(AreYouSure, AsksOnlyForAnUnsavedTableInUse)
{
    struct Case {
        bool in_use;
        std::int16_t saved;
        std::vector<std::uint16_t> answer;
        int result;
        std::int16_t saved_after;
        bool asked;
    };
    const Case cases[] = {
        {false, 0, {}, 1, 0, false},      {false, 1, {}, 1, 1, false},        {true, 1, {}, 1, 1, false},
        {true, 0, {key_y}, 1, 0, true},   {true, 0, {key_alt_y}, 1, 0, true}, {true, 0, {key_n}, 0, 0, true},
        {true, 0, {key_esc}, 0, 0, true},
    };
    for (const Case& c : cases) {
        fake::Script& s = start(c.answer);
        if (c.in_use)
            use_channel(199);
        is_saved = c.saved;
        EXPECT_EQ(are_you_sure_dialog(), c.result);
        EXPECT_EQ(is_saved, c.saved_after);
        ASSERT_EQ(s.snapshots.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_TRUE(asks_the_question(s.snapshots[0]));
        }
    }
}

// The window is opened again whenever the storm leaves it; at the end Esc
// closes a question or an error that may be open and Esc the channel editor
// (in the main window both do nothing), Alt-X leaves, and y answers the exit
// guard, or is typed ahead before the last Alt-X leaves the blank table.
TEST(MainWindow, KeyStormNeverBreaksTheWindow)
{
    fake::Script& s = start({});
    // Save writes UNTITLED in the current folder, the printer-port panel ARV.CFG in the program's.
    fake::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    program_dir = dir.dos("");
    display_menu_bar();  // the menus highlight its entries and draw them again
    status();            // and the option panels show their choices here
    for (int n = 0; n < channel_count; n += 7)
        use_channel(n);
    is_saved = 0;
    const auto before = tui_test::cells();

    tui_test::key_storm(
        s, tui_test::storm_keys(460570, 10000, {key_esc, key_esc, key_alt_x, key_y, key_alt_x}),
        [](int) { run_app(nullptr, false); },
        [&](int) {
            // Only the values in the STATUS box may have changed.
            auto after = tui_test::cells();
            for (auto [y, x, n] : {std::tuple{6, 70, 4}, {7, 69, 9}, {8, 65, 3}})
                for (int i = 0; i < n; ++i)
                    after[2 * (y * 80 + x + i)] = before[2 * (y * 80 + x + i)];
            EXPECT_EQ(after, before);
            EXPECT_EQ(dialog_level, 0);
            EXPECT_EQ(critical_key_count, 0);
            EXPECT_GE(channel_select, 1);
            EXPECT_LE(channel_select, channel_count);
            EXPECT_LE(channel_start, channel_select);
            EXPECT_LT(channel_select, channel_start + 9);
            for (int n = 0; n < channel_count; ++n)
                EXPECT_EQ(std::strlen(channel_list[n]), std::size_t(channel_row_length)) << n;
        });
    std::filesystem::current_path(previous);
    // The storm reached the questions, the channel editor, the menus and the option panels too.
    const auto reached = [&s](int y, const char* text) {
        return std::any_of(s.snapshots.begin(), s.snapshots.end(),
                           [=](const fake::Snapshot& shot) { return shot.row(y).find(text) != std::string::npos; });
    };
    EXPECT_TRUE(reached(8, "CONFIRMATION"));
    EXPECT_TRUE(reached(14, "Channel Number: "));
    EXPECT_TRUE(reached(24, "File management commands."));
    EXPECT_TRUE(reached(7, "PRINTER PORT"));
}

}  // namespace
