/*
 * Types scripted keys into a string field on a fake PC and checks the caller's buffer, the screen
 * and the cursor. A snapshot is taken at each key wait, so snapshot i shows the state before key i
 * acts, which is also the state after i keys. The field has three looks, told apart by the filler
 * after the text: \xF9 at rest, blanks when focused and \xB0 while editing. The first key moves it
 * from focused to editing and decides whether the old text survives. Most tests go through Field;
 * those needing other critical keys, a help line or a guarded buffer build their own dialog.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_pc.h"
#include "tests/support/typing.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/string.h"
#include "tui/testing.h"

namespace {

// The critical keys of the dialog: pressing one ends dialog_string, which returns it.
const unsigned field_keys[] = {key_tab, key_shift_tab, key_enter, key_esc};

// A dialog at (5, 10), 5 rows by 60; its field sits at screen (7, 12).
constexpr int field_y = 7;
constexpr int field_x = 12;

// Boots the machine and owns one dialog with one field for the length of a test. The field edits
// buffer in place, so the result can be read there after run(). Two of these must not overlap,
// since each boots the machine anew.
struct Field {
    fake::Script& script;
    Dialog dialog;
    String string;
    // Must hold field_size characters and the terminator; the largest field used here has 80.
    char buffer[101];

    Field(const fake::Keys& keys, const char* text, int view_size, int field_size,
          Down_key_function down_key_function = nullptr, History* history = nullptr)
        : script(fake::boot())
    {
        // The keys go in after boot and before run(), which is where they are read.
        script.keys = keys.codes;
        init_tcua(0, 0);
        exploding_boxes = 0;
        std::strcpy(buffer, text);
        dialog = create_dialog(5, 10, 5, 60, "", field_keys, int(std::size(field_keys)));
        string = create_string(dialog, 2, 2, view_size, buffer, field_size, history, down_key_function);
    }
    ~Field()
    {
        // The string goes before the dialog it was created in, the reverse of the constructor.
        remove_string(string);
        remove_dialog(dialog);
    }
    unsigned run() { return dialog_string(string); }
    // The view cells at key wait i.
    std::string view(std::size_t i, int n) const { return script.snapshots.at(i).row(field_y).substr(field_x, n); }
    // Relative to the first view cell, so 0 is the left edge whatever the scroll position.
    int cursor(std::size_t i) const { return script.snapshots.at(i).cursor_column - field_x; }
};

TEST(StringField, LooksAtRestFocusedAndEditing)
{
    // Waits: 0 before End, 1 before X, 2 before Enter.
    Field f(fake::Keys().press({key_end}).type("X").press({key_enter}), "abc", 6, 10);
    EXPECT_EQ(fake::text(field_y, field_x, 6), "abc\xF9\xF9\xF9");
    EXPECT_EQ(tui_test::attr_map(field_y, field_x, 6, color_data.menu_bold_color, 0), "aaaaaa");
    EXPECT_EQ(f.run(), key_enter);
    EXPECT_EQ(f.view(0, 6), "abc   ");  // focused, before the first key
    EXPECT_EQ(f.script.snapshots[0].attr(field_y, field_x + 5), color_data.menu_highlight_color);
    EXPECT_EQ(f.cursor(0), 0);
    EXPECT_EQ(f.view(1, 6), "abc\xB0\xB0\xB0");  // editing
    EXPECT_EQ(f.cursor(1), 3);
    EXPECT_EQ(f.view(2, 6), "abcX\xB0\xB0");
    EXPECT_EQ(f.script.snapshots[2].attr(field_y, field_x + 5), color_data.menu_highlight_color);
    EXPECT_STREQ(f.buffer, "abcX");
    EXPECT_EQ(fake::text(field_y, field_x, 6), "abcX\xF9\xF9");  // at rest again
    EXPECT_EQ(fake::attr(field_y, field_x), color_data.menu_bold_color);
}

TEST(StringField, FirstKeyDecidesWhetherTheTextIsKept)
{
    struct Case {
        const char* name;
        fake::Keys keys;
        unsigned result;
        const char* text;
    };
    // All start from HELLO with the cursor on the H in insert mode. In the keypad case the point
    // deletes H, 0 switches to overtype and J then covers E, giving JLLO; insert mode would give
    // JELLO. Ctrl-Backspace as the first key adds no character, yet the old text is still cleared.
    const Case cases[] = {
        {"a typed character replaces the text", fake::Keys().type("xy").press({key_tab}), key_tab, "xy"},
        {"End keeps it and goes after it", fake::Keys().press({key_end}).type("xy").press({key_enter}), key_enter,
         "HELLOxy"},
        {"Tab leaves it untouched", fake::Keys().press({key_tab}), key_tab, "HELLO"},
        {"Esc too", fake::Keys().press({key_esc}), key_esc, "HELLO"},
        {"Right keeps it", fake::Keys().press({key_right}).type("x").press({key_enter}), key_enter, "HxELLO"},
        {"Backspace at the start keeps it", fake::Keys().press({key_backspace, key_enter}), key_enter, "HELLO"},
        {"Del at the end changes nothing", fake::Keys().press({key_end, key_del, key_enter}), key_enter, "HELLO"},
        {"Del removes and closes the gap", fake::Keys().press({key_right, key_del, key_enter}), key_enter, "HLLO"},
        {"Backspace removes before the cursor", fake::Keys().press({key_end, key_backspace, key_enter}), key_enter,
         "HELL"},
        {"keypad point deletes, keypad 0 toggles insert",
         fake::Keys().press({key_keypad_point, key_keypad_0}).type("J").press({key_enter}), key_enter, "JLLO"},
        {"Ctrl-Backspace is ignored", fake::Keys().press({key_ctrl_backspace, key_enter}), key_enter, ""},
    };
    for (const Case& c : cases) {
        Field f(c.keys, "HELLO", 10, 20);
        EXPECT_EQ(f.run(), c.result) << c.name;
        EXPECT_STREQ(f.buffer, c.text) << c.name;
    }
}

TEST(StringField, CriticalKeyNeverEditsTheText)
{
    // Down would call the support function, but it is critical here.
    const unsigned keys[] = {key_down};
    fake::Script& s = fake::boot({key_end, key_down});
    init_tcua(0, 0);
    exploding_boxes = 0;
    char buffer[11] = "abc";
    Dialog d = create_dialog(5, 10, 5, 60, "", keys, 1);
    // Static because a lambda with captures could not be passed as a plain function pointer; it
    // outlives the test, hence the reset below.
    static int calls;
    calls = 0;
    String str = create_string(d, 2, 2, 10, buffer, 10, nullptr, [](char*, int, History*) { return ++calls; });
    EXPECT_EQ(dialog_string(str), key_down);
    EXPECT_EQ(calls, 0);
    EXPECT_STREQ(buffer, "abc");
    // One wait for End and one for Down: the critical key ends the field without a further wait.
    EXPECT_EQ(s.snapshots.size(), 2u);
    remove_string(str);
    remove_dialog(d);
}

TEST(StringField, EightyCharacterFieldHoldsEightyCharacters)
{
    const std::string typed(79, 'a');
    // The field is full once b is in position 79. The cursor cannot go further, so c and then d
    // each take that last position, and 79 a's and a d remain.
    Field f(fake::Keys().type(typed).type("bcd").press({key_enter}), "", 20, 80);
    f.run();
    // After the 79th character the cursor is on position 79, in the last cell.
    EXPECT_EQ(f.cursor(79), 19);
    EXPECT_EQ(f.view(79, 20), std::string(19, 'a') + "\xB0");
    EXPECT_EQ(f.view(80, 20), std::string(19, 'a') + "b");
    EXPECT_EQ(f.cursor(80), 19);
    EXPECT_EQ(std::string(f.buffer), typed + "d");
}

TEST(StringField, InsertShiftsAndLosesTheCharacterPushedPastTheEnd)
{
    // The field is already full: X at the front moves abcd up one place and e drops out, instead
    // of the key being refused or the buffer growing to six characters.
    Field f(fake::Keys().press({key_home}).type("X").press({key_enter}), "abcde", 10, 5);
    f.run();
    EXPECT_STREQ(f.buffer, "Xabcd");
}

TEST(StringField, InsAndOvertype)
{
    // Keys 0 to 6 are Home, Ins, X, Y, Ins, Z, Enter. X and Y overtype a and b, then Z is inserted
    // before c. The cursor shape is therefore checked at wait 0, at wait 2 after the first Ins and
    // at wait 5 after the second.
    Field f(fake::Keys().press({key_home, key_ins}).type("XY").press({key_ins}).type("Z").press({key_enter}), "abcdef",
            10, 20);
    EXPECT_EQ(insert_status, 1);
    f.run();
    EXPECT_STREQ(f.buffer, "XYZcdef");
    EXPECT_EQ(f.script.snapshots.at(0).cursor_shape, video_data[0].insert_cursor);
    EXPECT_EQ(f.script.snapshots.at(2).cursor_shape, video_data[0].overtype_cursor);
    EXPECT_EQ(f.script.snapshots.at(5).cursor_shape, video_data[0].insert_cursor);
    // insert_status is global and outlives the field; two toggles bring it back to 1.
    EXPECT_EQ(insert_status, 1);
}

TEST(StringField, ScrollsByOneAtEitherEdgeAndHomeShowsTheStart)
{
    const char* text = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters in 10 cells
    fake::Keys keys;
    // Ten Rights in all, then End, ten Lefts and Home, so wait 10 follows the last Right, 11 End,
    // 21 the last Left and 22 Home.
    keys.press({key_right});
    for (int i = 0; i < 9; ++i)
        keys.press({key_right});
    keys.press({key_end, key_left});
    for (int i = 0; i < 9; ++i)
        keys.press({key_left});
    keys.press({key_home, key_enter});
    Field f(keys, text, 10, 40);
    f.run();
    EXPECT_EQ(f.view(9, 10), "abcdefghij");  // cursor on the last cell
    EXPECT_EQ(f.cursor(9), 9);
    EXPECT_EQ(f.view(10, 10), "bcdefghijk");  // one further scrolls by one
    EXPECT_EQ(f.cursor(10), 9);
    // The cursor is at position 30, just after the text, so the view starts at 21 (v) and its last
    // cell is filler.
    EXPECT_EQ(f.view(11, 10), "vwxyz0123\xB0");  // End
    EXPECT_EQ(f.cursor(11), 9);
    EXPECT_EQ(f.cursor(12), 8);
    EXPECT_EQ(f.view(20, 10), "vwxyz0123\xB0");  // cursor back on the first cell
    EXPECT_EQ(f.cursor(20), 0);
    // Position 20 lies left of the view, which moves back by just one, to u.
    EXPECT_EQ(f.view(21, 10), "uvwxyz0123");
    EXPECT_EQ(f.cursor(21), 0);
    EXPECT_EQ(f.view(22, 10), "abcdefghij");  // Home
    EXPECT_EQ(f.cursor(22), 0);
    EXPECT_EQ(fake::text(field_y, field_x, 10), "abcdefghij");
}

TEST(StringField, DownKeyFunctionMayReplaceTheText)
{
    // Static so that the support function can read it without a capture.
    static int answer;
    auto support = [](char* field, int field_size, History* history) {
        EXPECT_EQ(field_size, 20);
        EXPECT_EQ(history, nullptr);
        // A nonzero return tells the field that its text was replaced; with 0 the edit goes on
        // where it was.
        if (answer)
            std::strcpy(field, "chosen");
        return answer;
    };
    for (int a : {0, 1}) {
        // The second End matters only after a replacement: without it the ! would be a first typed
        // character and would wipe out "chosen".
        answer = a;
        // After a replacement the field starts over: End keeps the new text.
        Field f(fake::Keys().press({key_end, key_down, key_end}).type("!").press({key_enter}), "old", 10, 20, support);
        f.run();
        EXPECT_STREQ(f.buffer, a ? "chosen!" : "old!") << a;
        if (a) {
            EXPECT_EQ(f.view(2, 10), "chosen    ");  // focused look again
        }
    }
}

TEST(StringField, FirstKeyShowsTheEditingLookBeforeItActs)
{
    static std::string seen;
    auto support = [](char*, int, History*) {
        // Reads the live screen, because Down is handled between two key waits and no snapshot
        // falls there.
        seen = fake::text(field_y, field_x, 6);
        return 0;
    };
    Field f(fake::Keys().press({key_down, key_enter}), "abc", 6, 10, support);
    f.run();
    EXPECT_EQ(seen, "abc\xB0\xB0\xB0");
}

TEST(StringField, MarksBesideTheView)
{
    // An empty history is enough for the framed arrow. What counts is history_panel together with
    // a history that is not null; either one missing gives the plain arrow.
    History history{0, 0, nullptr};
    {
        Field f(fake::Keys(), "", 8, 8, history_panel, &history);
        EXPECT_EQ(fake::text(field_y, field_x + 8, 3), "\xDE\x19\xDD");
        EXPECT_EQ(fake::attr(field_y, field_x + 9), color_data.button_key_color);
        EXPECT_EQ(fake::attr(field_y, field_x + 8), 0x72);  // grey behind, the arrow's green in front
        EXPECT_EQ(fake::attr(field_y, field_x + 10), 0x72);
    }
    {
        Field f(fake::Keys(), "", 8, 8, history_panel, nullptr);  // no history: a plain arrow
        EXPECT_EQ(fake::text(field_y, field_x + 8, 3), " \x19 ");
    }
    {
        Field f(fake::Keys(), "", 8, 8, [](char*, int, History*) { return 0; });
        EXPECT_EQ(fake::text(field_y, field_x + 8, 3), " \x19 ");
        EXPECT_EQ(fake::attr(field_y, field_x + 9), color_data.button_key_color);
    }
}

TEST(StringField, HelpLineWhenTheLibraryOwnsRowTwentyFour)
{
    History history{0, 0, nullptr};
    struct Case {
        History* history;
        Down_key_function function;
        std::string tail;
    };
    const Case cases[] = {
        {nullptr, nullptr, ""},
        {&history, history_panel, ", History list<\x19>"},
        {nullptr, [](char*, int, History*) { return 0; }, ", Support<\x19>"},
    };
    for (const Case& c : cases) {
        fake::Script& s = fake::boot({key_enter});
        // The second argument turns the help line on; Field passes 0, so it cannot be used here.
        init_tcua(0, 1);
        exploding_boxes = 0;
        char buffer[9] = "";
        Dialog d = create_dialog(5, 10, 5, 60, "", field_keys, int(std::size(field_keys)));
        String str = create_string(d, 2, 2, 8, buffer, 8, c.history, c.function);
        dialog_string(str);
        const std::string head = "STRING INPUT: Next field<TAB>, Previous<ShftTAB>";
        const std::string line = s.snapshots.at(0).row(24);
        EXPECT_EQ(line.substr(0, head.size()), head);
        // The head takes 48 of the 80 columns. Padding the tail to the other 32 also proves that
        // nothing is left over after it.
        EXPECT_EQ(line.substr(48), (c.tail + std::string(32, ' ')).substr(0, 32));
        EXPECT_EQ(s.snapshots[0].attr(24, 0), color_data.fkey_numbers_color);
        EXPECT_EQ(s.snapshots[0].attr(24, 14), color_data.fkey_labels_color);
        EXPECT_EQ(s.snapshots[0].attr(24, 79), color_data.fkey_labels_color);
        remove_string(str);
        remove_dialog(d);
    }
}

// At the end Esc closes the history panel if it is open, and Esc the field.
TEST(StringField, KeyStormKeepsTheTextInItsBufferAndTheScreenOutsideTheField)
{
    fake::Script& s = fake::boot();
    init_tcua(0, 0);
    exploding_boxes = 0;
    History history{0, 0, nullptr};
    // The first name has 27 characters, more than the 20 the field holds, so choosing it from the
    // history puts the length limit to the test.
    for (const char* name : {"A:\\LONG\\PATH\\TO\\A\\TABLE.CHN", "B.CHN", "C.CHN"})
        add_history(&history, name);
    const auto before = tui_test::fill_pattern();
    // Twenty characters, the terminator at index 20 at the latest, and one guard byte at index 21.
    char buffer[22];
    std::memset(buffer, '#', sizeof buffer);
    std::strcpy(buffer, "START");
    Dialog d = create_dialog(5, 10, 5, 60, "", field_keys, int(std::size(field_keys)));
    String str = create_string(d, 2, 2, 10, buffer, 20, &history, history_panel);
    // One field serves all the runs, so each run begins with whatever text the last one left in
    // buffer.
    tui_test::key_storm(
        s, tui_test::storm_keys(4604, 6000, {key_esc, key_esc}), [&](int) { dialog_string(str); },
        [&](int) {
            ASSERT_LE(std::strlen(buffer), 20u);
            ASSERT_EQ(buffer[21], '#');  // never written past field_size + 1
        });
    remove_string(str);
    remove_dialog(d);
    EXPECT_EQ(tui_test::cells(), before);
    EXPECT_EQ(dialog_level, 0);
    // The test owns the history: the strings are freed first, since the list holds the only
    // pointers to them.
    for (int i = 0; i < history.count; ++i)
        std::free(history.list[i]);
    std::free(history.list);
}

TEST(StringField, AllocationFailuresNameTheirModule)
{
    // The lambdas capture nothing, so they convert to function pointers. Each arms the failure
    // just before the call under test, after any set-up that must succeed.
    const std::pair<void (*)(), const char*> cases[] = {
        {[] {
             static char buffer[9];
             static Dialog d;  // left open: the program ends here
             d = create_dialog(5, 10, 5, 60, "", field_keys, 1);
             tcua_fail_allocation(1);
             create_string(d, 2, 2, 8, buffer, 8, nullptr, nullptr);
         },
         "Module: string, Line: "},
        {[] {
             static History history{0, 0, nullptr};
             tcua_fail_allocation(1);
             add_history(&history, "A");
         },
         "Module: history, Line: "},
    };
    for (const auto& [run, shown] : cases) {
        fake::Script& s = fake::boot({key_enter});
        init_tcua(0, 0);
        exploding_boxes = 0;
        EXPECT_THROW(run(), fake::Halted);
        EXPECT_NE(s.console_text.find(shown), std::string::npos) << s.console_text;
    }
}

}  // namespace
