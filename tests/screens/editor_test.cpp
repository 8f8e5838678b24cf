/*
 * Runs edit_channel on channel 12 with scripted keys and checks the row it leaves in channel_list,
 * the is_saved flag and the screens shown on the way. An Editor object prepares the fake PC, the
 * list and the help chapter, and edit() then runs the dialog to its end. The fake PC keeps a
 * snapshot of the screen for each wait for a key, so snapshot i is what stood there before key i
 * was read, and the tests find a moment by counting keys. Each script has to end with a key that
 * leaves the dialog, either by storing or by Esc.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "screens/editor.h"
#include "tests/support/fake_pc.h"
#include "tests/support/sample_help.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typing.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace {

// Character positions matter here: the frequency takes 8 characters from 10, the offset 8 from 22
// and the tone 5 from 41, right-aligned. Tests cut and replace parts of the row by these numbers.
const std::string row_012 = "  012   \xB3 145.0125  \xB3 -00.6000 \xB3 Tone  \xB3  88.5";
// Same length and bars as row_012 with the four fields left blank, so strcpy replaces a row of
// equal size.
const std::string blank_012 = "  012   \xB3           \xB3          \xB3       \xB3      ";
const std::string range_message = "Range: 10.0000-999.9950 in 5/12.5KHz Steps";
const std::string combination_message = "Frequency/Offset Combination Invalid";

// Where each field puts the cursor while it waits: the dialog's frame is at
// (14, 14).
using Cell = std::pair<int, int>;
constexpr Cell frequency_cell{15, 26};
constexpr Cell offset_cell{16, 26};
constexpr Cell ok_cell{16, 51};
constexpr Cell cancel_cell{18, 51};
constexpr Cell help_cell{20, 51};
// The marks count from 1: None is 1 on row 19, Tone is 2 on row 20 and Tone / Tone Squelch is 3 on
// row 21. Column 18 is the place between the parentheses.
constexpr Cell ctcss_cell(int selected)
{
    return {18 + selected, 18};
}
constexpr Cell tone_cell(int row)
{
    return {18 + row, 43};
}  // row 0 to 3 of the list

// One editor session on a freshly booted PC. The snapshots stay readable through script after
// edit() has returned, and the help directory lives as long as the object.
struct Editor {
    fake::Script& script;
    std::string hints = "main window hints";
    fake::TempDir dir;

    // The keys are put in after the boot, because the script reference has to be bound first. An
    // empty row leaves channel 12 as new_channel_list made it, which is how the tests get a
    // channel nobody has edited.
    explicit Editor(const fake::Keys& keys, const std::string& row = "") : script(fake::boot())
    {
        script.keys = keys.codes;
        fake::use_sample_help(dir, {{"CHANNEL_EDIT", {"How to edit a channel."}}});
        init_tcua(0, 0);
        exploding_boxes = 0;
        beep_errors = 0;
        new_channel_list();
        if (!row.empty())
            std::strcpy(channel_list[12], row.c_str());
        // Gives the bottom line a known text before the dialog opens, so that a test can tell
        // whether the editor puts it back.
        put_text(24, 0, hints.c_str(), 0x70, 0x70);
    }
    // Returns 1 when the channel was stored and 0 when the dialog was cancelled.
    int edit() { return edit_channel(12); }
    // The cursor tells which field has the focus at wait i; at() throws if the session had fewer
    // waits than the test assumes.
    Cell cursor(std::size_t i) const
    {
        const fake::Snapshot& s = script.snapshots.at(i);
        return {s.cursor_row, s.cursor_column};
    }
    std::string text(std::size_t i, int y, int x, int n) const { return script.snapshots.at(i).row(y).substr(x, n); }
    // Searches row by row, so a message is found only when it stands whole on one line. An error
    // panel waits for a key and so appears in a snapshot even if the next key closes it at once.
    bool any_snapshot_shows(const std::string& message) const
    {
        for (const fake::Snapshot& s : script.snapshots)
            for (int y = 0; y < 25; ++y)
                if (s.row(y).find(message) != std::string::npos)
                    return true;
        return false;
    }
};

fake::Keys keys(std::initializer_list<std::uint16_t> codes)
{
    return fake::Keys().press(codes);
}

// The single Enter is read in the frequency field, so the defaults must pass the checks without
// anything being typed.
TEST(ChannelEditor, BlankChannelThenOkStoresTheDefaults)
{
    Editor e(keys({key_enter}));
    EXPECT_EQ(e.edit(), 1);
    EXPECT_EQ(std::string(channel_list[12]), "  012   \xB3 200.0000  \xB3  00.0000 \xB3 None  \xB3 None ");
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(e.cursor(0), frequency_cell);
}

TEST(ChannelEditor, ShowsTheChannelAndOkWithoutChangesRewritesTheSameRow)
{
    Editor e(keys({key_enter}), row_012);
    // Kept only to compare addresses afterwards; the old text is not read through it.
    char* before = channel_list[12];
    EXPECT_EQ(e.edit(), 1);
    EXPECT_EQ(std::string(channel_list[12]), row_012);
    EXPECT_NE(channel_list[12], before);  // a new block all the same
    EXPECT_EQ(is_saved, 0);

    const fake::Snapshot& s = e.script.snapshots.at(0);
    EXPECT_NE(s.row(14).find("Channel Number: 012"), std::string::npos);
    EXPECT_EQ(s.row(15).substr(15, 19), "Frequency: 145.0125");
    EXPECT_EQ(s.attr(15, 15), color_data.menu_bold_color);  // the F
    EXPECT_EQ(s.row(16).substr(15, 19), "Offset:    -00.6000");
    EXPECT_EQ(s.row(18).substr(15, 6), "CTCSS:");
    EXPECT_EQ(s.row(19).substr(17, 8), "( ) None");
    EXPECT_EQ(s.row(20).substr(17, 8), "(\x07) Tone");
    EXPECT_EQ(s.row(21).substr(17, 25), "( ) Tone / Tone Squelch  ");
    EXPECT_EQ(s.row(18).substr(42, 6), "\xB3 79.7");  // tone 8 on the last line
    EXPECT_EQ(s.row(21).substr(42, 6), "\x10 88.5");
    EXPECT_EQ(s.row(16).substr(51, 11), "OK<ENTER>\xDC ");
    EXPECT_EQ(s.row(18).substr(51, 11), "Cancel<ESC>");
    EXPECT_EQ(s.row(20).substr(51, 9), "Help<F1>\xDC");
}

// Four tones are visible, so the top line is three places before the selected tone: 77.0, the
// fourth tone, leaves 67.0 on top, and 250.3 leaves 225.7.
TEST(ChannelEditor, ToneListOpensWithTheSelectedToneOnItsLastLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {" 77.0", " 67.0"}, {" 79.7", " 71.9"}, {"100.0", " 91.5"}, {"250.3", "225.7"}};
    for (const auto& [tone, first] : cases) {
        std::string row = row_012;
        // Each tone is padded to five characters, so the row keeps its length and the bars stay in
        // place.
        row.replace(41, 5, tone);
        Editor e(keys({key_esc}), row);
        EXPECT_EQ(e.edit(), 0);
        EXPECT_EQ(e.text(0, 18, 43, 5), first) << tone;
        EXPECT_EQ(e.text(0, 21, 42, 6), std::string("\x10") + tone) << tone;
    }
}

TEST(ChannelEditor, HintLineWhileOpenAndPutBackAfterwards)
{
    Editor e(keys({key_esc}));
    e.edit();
    const fake::Snapshot& s = e.script.snapshots.at(0);
    // The hint text has 50 characters and the 30 spaces fill the line to 80, which shows that
    // nothing of the earlier text remains beside it.
    EXPECT_EQ(s.row(24), " F1 Help  Tab Next Field  Shift-Tab Previous Field" + std::string(30, ' '));
    EXPECT_EQ(s.attr(24, 1), color_data.menu_bold_color);
    EXPECT_EQ(s.attr(24, 4), color_data.menu_text_color);
    EXPECT_EQ(s.attr(24, 79), color_data.menu_text_color);
    // This reads the live screen after edit() has returned, while the lines above read the
    // snapshot taken with the dialog open.
    EXPECT_EQ(fake::text(24, 0, int(e.hints.size())), e.hints);
    EXPECT_EQ(fake::ch(15, 26), ' ');  // the dialog is gone
}

TEST(ChannelEditor, InvalidFrequencyKeepsTheFocusAndEscChangesNothing)
{
    Editor e(fake::Keys().type("145.0025").press({key_tab, key_space, key_esc}), row_012);
    EXPECT_EQ(e.edit(), 0);
    // The eight characters are read at waits 0 to 7 and Tab at wait 8, so the panel is up at wait
    // 9. Space closes it, and wait 10 is the field again.
    const std::size_t error_wait = 9;
    EXPECT_NE(e.script.snapshots.at(error_wait).row(10).find(range_message), std::string::npos);
    EXPECT_EQ(e.cursor(error_wait + 1), frequency_cell);
    EXPECT_EQ(e.text(error_wait + 1, 15, 26, 8), "145.0025");  // the text as typed, to mend
    EXPECT_EQ(std::string(channel_list[12]), row_012);
    EXPECT_EQ(is_saved, 1);
}

// A PC keyboard buffer holds 15 keys, so most of the 100 Tabs that arrive at once are lost. Of the
// 15 that remain, the odd ones open a panel and the even ones close it: 8 opened, 7 closed, one
// still up when Esc comes.
TEST(ChannelEditor, PastedTabsOnAnInvalidFrequencyDoNotHoldUpEsc)
{
    Editor e(fake::Keys().type("145.0025"), row_012);
    e.script.keys.insert(e.script.keys.end(), 100, key_tab);
    e.script.keys.insert(e.script.keys.end(), {key_esc, key_esc});
    // Group sizes for the arrival of keys: the eight characters come one at a time, and only the
    // Tabs come as one burst.
    e.script.typed_together = std::vector<std::size_t>(8, 1);
    e.script.typed_together.push_back(100);  // the paste
    // Overrides the fixture's 0, since the panels are counted by the pause of their tone.
    beep_errors = 1;
    EXPECT_EQ(e.edit(), 0);
    // 15 Tabs reach the editor and open 8 error panels; the first Esc
    // closes the last, the second ends the editor.
    const long error_tones = std::count(e.script.sleeps.begin(), e.script.sleeps.end(), 250u);
    EXPECT_EQ(error_tones, 8);
    EXPECT_EQ(std::string(channel_list[12]), row_012);
}

TEST(ChannelEditor, FieldsAreCheckedAsTheyAreLeft)
{
    // An empty row here stands for blank_012, not for the untouched new list that an empty row
    // means to Editor. The keys have to close any panel or help window before the Esc that ends
    // the dialog.
    struct Case {
        const char* name;
        std::string row;
        fake::Keys keys;
        const char* message;  // null: none shown
        std::string stored;   // empty: cancelled
    };
    // The combination cases fail by arithmetic: 145.0125 + 0.0050 is 145.0175, a multiple of
    // neither 5 nor 12.5 kHz, and 15.0000 - 15.0000 is 0, below the lower limit of 10.
    const Case cases[] = {
        {"F1 takes no check", row_012, fake::Keys().type("145.0025").press({key_f1, key_esc, key_esc}), nullptr, ""},
        {"Alt-F takes no check", row_012, fake::Keys().type("145.0025").press({key_alt_f, key_esc}), nullptr, ""},
        {"Enter checks first", "", fake::Keys().type("145.0025").press({key_enter, key_space, key_esc}),
         range_message.c_str(), ""},
        {"Shift-Tab checks", "", fake::Keys().type("1450125").press({key_shift_tab, key_space, key_esc}),
         "Expecting [<digit>]<digit><digit>.<digit><digit><digit><digit>", ""},
        {"the offset is checked against the frequency", row_012,
         fake::Keys().press({key_tab}).type("+00.0050").press({key_enter, key_space, key_esc}),
         combination_message.c_str(), ""},
        {"a stored offset that does not fit blocks the frequency",
         "  012   \xB3 015.0000  \xB3 -15.0000 \xB3 None  \xB3 None ", keys({key_tab, key_space, key_esc}),
         combination_message.c_str(), ""},
        {"Alt-O from the offset takes no check", row_012,
         fake::Keys().press({key_tab}).type("x").press({key_alt_o, key_esc}), nullptr, ""},
        {"a valid frequency is stored in its canonical form", "",
         fake::Keys().type("45.0125").press({key_keypad_enter}), nullptr,
         "  012   \xB3 045.0125  \xB3  00.0000 \xB3 None  \xB3 None "},
    };
    for (const Case& c : cases) {
        Editor e(c.keys, c.row.empty() ? blank_012 : c.row);
        EXPECT_EQ(e.edit(), c.stored.empty() ? 0 : 1) << c.name;
        // Works both ways: a case with a message must show it, and a case without one must never
        // show the word ERROR on any screen.
        EXPECT_EQ(e.any_snapshot_shows(c.message ? c.message : "ERROR"), c.message != nullptr) << c.name;
        EXPECT_EQ(std::string(channel_list[12]), c.stored.empty() ? (c.row.empty() ? blank_012 : c.row) : c.stored)
            << c.name;
    }
}

// Alt-T is read at wait 8, after eight characters, so wait 9 shows the set with Tone marked. No
// tone was picked from the list, so its first one, 67.0, is stored. With 145.0025 the panel takes
// wait 9 instead, and the focus is back in the frequency at wait 10.
TEST(ChannelEditor, AltTChecksTheFrequencySelectsToneAndMovesToTheSet)
{
    Editor e(fake::Keys().type("145.0000").press({key_alt_t, key_enter}));
    EXPECT_EQ(e.edit(), 1);
    EXPECT_EQ(e.cursor(9), ctcss_cell(2));
    EXPECT_EQ(e.text(9, 20, 17, 3), "(\x07)");
    EXPECT_EQ(e.script.snapshots.at(9).attr(20, 22), color_data.select_color);
    EXPECT_EQ(std::string(channel_list[12]), "  012   \xB3 145.0000  \xB3  00.0000 \xB3 Tone  \xB3  67.0");

    Editor bad(fake::Keys().type("145.0025").press({key_alt_t, key_space, key_esc}));
    EXPECT_EQ(bad.edit(), 0);
    EXPECT_TRUE(bad.any_snapshot_shows(range_message));
    EXPECT_EQ(bad.cursor(10), frequency_cell);
}

TEST(ChannelEditor, ZeroOffsetWithASignIsShownWithoutOne)
{
    for (const char* typed : {"+0.0000", "-0.0000", "+00.0000"}) {
        Editor e(fake::Keys().press({key_tab}).type(typed).press({key_tab, key_esc}), row_012);
        e.edit();
        // The last wait is the one that Esc answers, after Tab has checked the offset and
        // rewritten the field.
        const std::size_t after = e.script.snapshots.size() - 1;
        EXPECT_EQ(e.text(after, 16, 26, 8), " 00.0000") << typed;
        EXPECT_EQ(e.script.snapshots[after].attr(16, 26), color_data.menu_bold_color) << typed;
    }
}

// Fills the channel in through the fields in Tab order. One Down moves the set from None to Tone,
// and seven Downs in the list go from 67.0, the first tone, to 88.5, the eighth.
TEST(ChannelEditor, NewUserEditsChannelTwelve)
{
    fake::Keys k;
    k.type("145.0125").press({key_tab}).type("-0.6000").press({key_tab, key_down, key_tab});
    for (int i = 0; i < 7; ++i)
        k.press({key_down});
    k.press({key_enter});
    Editor e(k);
    EXPECT_EQ(e.edit(), 1);
    EXPECT_EQ(std::string(channel_list[12]), row_012);
}

// Tab goes through frequency, offset, set, list, OK, Cancel and Help and then starts over; the
// arrow keys move among the three buttons only. The channel is new and its defaults are valid, so
// leaving a field opens no panel that would take a key.
TEST(ChannelEditor, FocusOrder)
{
    struct Case {
        const char* name;
        fake::Keys keys;  // then Esc
        Cell last;
    };
    const Case cases[] = {
        {"Tab to the offset", keys({key_tab}), offset_cell},
        {"Tab to the set", keys({key_tab, key_tab}), ctcss_cell(1)},
        {"Tab to the list", keys({key_tab, key_tab, key_tab}), tone_cell(0)},
        {"Tab to OK", keys({key_tab, key_tab, key_tab, key_tab}), ok_cell},
        {"Shift-Tab from the first field to Help", keys({key_shift_tab}), help_cell},
        {"Tab from Help to the first field", keys({key_shift_tab, key_tab}), frequency_cell},
        {"Shift-Tab from Help to Cancel", keys({key_shift_tab, key_shift_tab}), cancel_cell},
        {"Alt-O", keys({key_alt_o}), offset_cell},
        {"Alt-F from the offset", keys({key_tab, key_alt_f}), frequency_cell},
        {"Alt-S", keys({key_alt_s}), ctcss_cell(3)},
        {"a letter in the set is its Alt key", fake::Keys().press({key_alt_s}).type("n"), ctcss_cell(1)},
        {"Down from Help wraps to OK", keys({key_shift_tab, key_down}), ok_cell},
        {"Right from OK to Cancel", keys({key_shift_tab, key_down, key_right}), cancel_cell},
        {"Up from OK wraps to Help", keys({key_shift_tab, key_down, key_grey_up}), help_cell},
        {"Left from Cancel to OK", keys({key_shift_tab, key_shift_tab, key_left}), ok_cell},
        {"F1 runs the same field again", keys({key_tab, key_f1, key_esc}), offset_cell},
        {"Help pressed runs it again", keys({key_shift_tab, key_space, key_esc}), help_cell},
        {"other keys run it again", keys({key_shift_tab, key_f5}), help_cell},
    };
    for (const Case& c : cases) {
        fake::Keys k = c.keys;
        // This Esc closes the editor, so the last snapshot shows the field that had the focus
        // after the case's own keys. Cases that open help carry an extra Esc for it.
        k.press({key_esc});
        Editor e(k);
        EXPECT_EQ(e.edit(), 0) << c.name;
        EXPECT_EQ(e.cursor(e.script.snapshots.size() - 1), c.last) << c.name;
    }
}

TEST(ChannelEditor, HelpOpensItsChapterFromEveryFieldAndComesBackToIt)
{
    // Each field, reached from the first one, then F1 and Esc.
    const std::vector<std::pair<fake::Keys, Cell>> fields = {
        {keys({}), frequency_cell},
        {keys({key_tab}), offset_cell},
        {keys({key_tab, key_tab}), ctcss_cell(1)},
        {keys({key_tab, key_tab, key_tab}), tone_cell(0)},
        {keys({key_shift_tab, key_shift_tab, key_shift_tab}), ok_cell},
        {keys({key_shift_tab, key_shift_tab}), cancel_cell},
        {keys({key_shift_tab}), help_cell},
    };
    for (const auto& [reach, cell] : fields) {
        fake::Keys k = reach;
        k.press({key_f1, key_esc, key_esc});
        Editor e(k);
        EXPECT_EQ(e.edit(), 0);
        // With n keys to reach the field, F1 is read at wait n, the help window waits at n + 1 and
        // the editor again at n + 2. For the offset, n is 1, so help is 2 and there are 4
        // snapshots.
        const std::size_t help = reach.codes.size() + 1;
        // Has to stop the test on failure, because the lines below index the snapshots without a
        // bounds check.
        ASSERT_EQ(e.script.snapshots.size(), help + 2);
        EXPECT_EQ(fake::viewer_title(e.script.snapshots[help]), "Chapter CHANNEL_EDIT");
        // Compares the whole screen before and after help, so leftovers of the help window
        // anywhere would show.
        EXPECT_EQ(e.script.snapshots[help + 1].cells, e.script.snapshots[help - 1].cells);
        EXPECT_EQ(e.cursor(help + 1), cell);
        EXPECT_EQ(e.cursor(help + 1), e.cursor(help - 1));
    }
}

TEST(ChannelEditor, ButtonsPressedWithSpace)
{
    Editor ok(keys({key_shift_tab, key_down, key_space}), row_012);
    EXPECT_EQ(ok.edit(), 1);
    EXPECT_EQ(is_saved, 0);

    // From the offset, Alt-S goes to the set and selects its third mark; three Tabs then pass the
    // list and OK and stop on Cancel. Both the frequency and the mode have changed by then, and
    // neither may reach the row.
    Editor cancel(fake::Keys().type("146.0000").press({key_tab, key_alt_s, key_tab, key_tab, key_tab, key_space}),
                  row_012);
    EXPECT_EQ(cancel.edit(), 0);
    EXPECT_EQ(std::string(channel_list[12]), row_012);
    EXPECT_EQ(is_saved, 1);
}

// Enter is pressed while the offset still reads +1.2250 as typed, so the stored +01.2250 shows
// that the last field is checked and put in canonical form before the row is built. The new
// frequency must also fit the old offset when Tab leaves it: 145.0375 - 0.6000 is 144.4375, on a
// 12.5 kHz step.
TEST(ChannelEditor, SelectorsFollowTheFinalTexts)
{
    Editor e(fake::Keys().type("145.0375").press({key_tab}).type("+1.2250").press({key_enter}), row_012);
    EXPECT_EQ(e.edit(), 1);
    EXPECT_EQ(std::string(channel_list[12]), "  012   \xB3 145.0375  \xB3 +01.2250 \xB3 Tone  \xB3  88.5");
}

// At the end Esc closes an error panel that may be open, and Esc the editor.
TEST(ChannelEditor, KeyStormStoresOnlyValidChannels)
{
    std::vector<std::uint16_t> storm = tui_test::storm_keys(1450125, 8000);
    // Adds 40 rounds of digits, signs and field keys, 680 keys in all, to make it likelier that
    // the storm types into the text fields.
    const fake::Keys typing = fake::Keys().type("0123456789.+- ").press({key_alt_f, key_alt_o, key_alt_s});
    for (int i = 0; i < 40; ++i)
        storm.insert(storm.end(), typing.codes.begin(), typing.codes.end());
    // The fixed seed makes the order repeatable with the same standard library, so a failing run
    // can be run again.
    std::shuffle(storm.begin(), storm.end(), std::mt19937(125));
    // Added after the shuffle, since these two have to stay last.
    storm.insert(storm.end(), {key_esc, key_esc});
    Editor e(fake::Keys(), row_012);
    const auto before = tui_test::cells();
    int stored = 0;
    // The first callback runs the editor and adds up its results; the second checks the row.
    // ASSERT macros need a function that returns void, and a failure leaves only that callback.
    tui_test::key_storm(
        e.script, storm, [&](int) { stored += e.edit(); },
        [](int) {
            const std::string row = channel_list[12];
            ASSERT_EQ(row.size(), std::size_t(channel_row_length));
            // The converters return just success and leave the numbers in globals: fmhz and fkhz
            // here, osign, omhz and okhz from the offset. Both must have run before the values are
            // read below.
            ASSERT_TRUE(convert_frequency(row.substr(10, 8).c_str())) << row;
            ASSERT_TRUE(convert_offset(row.substr(22, 8).c_str())) << row;
            const std::uint16_t mhz = fmhz, khz = fkhz;
            ASSERT_TRUE(is_valid_frequency(mhz, khz)) << row;
            ASSERT_TRUE(validate_both(mhz, khz, osign, omhz, okhz)) << row;
            ASSERT_EQ(row.find('?'), std::string::npos) << row;
        });
    // Without at least one stored channel the checks above would have seen nothing but the
    // starting row.
    EXPECT_GT(stored, 0);
    // However the keys fell, the screen must be as it was before the storm and no dialog may be
    // left open.
    EXPECT_EQ(tui_test::cells(), before);
    EXPECT_EQ(dialog_level, 0);
}

}  // namespace
