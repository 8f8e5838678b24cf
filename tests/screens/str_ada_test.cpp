/*
 * Drives the frequency field of the channel editor, an edit field of fixed width, through scripted
 * keys. A Field boots the fake PC, draws the dialog and the string in it, and run() edits until a
 * key ends the field. The text always keeps eight characters: a deletion closes the gap and puts a
 * 0 at the end, which the screen shows as a marked, emptied cell. Tests therefore look at the
 * stored text and the shown cells separately. Snapshot n holds the screen after the first n keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>
#include <string>

#include "screens/str_ada.h"
#include "tests/support/fake_pc.h"
#include "tests/support/typing.h"
#include "tests/tui/key_storm.h"
#include "tests/tui/screen_fixture.h"
#include "tests/tui/widget_fixture.h"
#include "tui/assert.h"
#include "tui/dialog.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/testing.h"

namespace {

// The frequency field of the channel editor: screen (15, 26), 8 cells.
constexpr int field_y = 15;
// The dialog starts at (14, 14) and the string at (1, 12) inside it, which gives row 15 and column
// 26.
constexpr int field_x = 26;

// The field takes its mode from the cursor's shape, so overtype is chosen by setting the cursor.
enum class Mode { insert, overtype };

// One field on a freshly booted PC, removed again at the end of the scope.
struct Field {
    fake::Script& script;
    Dialog dialog;
    String string;
    // Eight characters and the null. The string is given this buffer to edit, so it has to outlive
    // the string.
    char text[9];

    // The boot comes first, in the initialiser, because the script it returns and the library set
    // up below both depend on it. The start text may have at most eight characters.
    Field(const fake::Keys& keys, const char* start, Mode mode = Mode::insert) : script(fake::boot())
    {
        script.keys = keys.codes;
        init_tcua(0, 0);
        exploding_boxes = 0;
        std::strcpy(text, start);
        dialog = create_dialog(14, 14, 9, 51, "", nullptr, 0);
        string = create_string(dialog, 1, 12, 8, text, 8, nullptr, nullptr);
        if (mode == Mode::overtype)
            my_setcursor(video_data[0].overtype_cursor);
    }
    ~Field()
    {
        // The string goes before the dialog it was created in.
        remove_string(string);
        remove_dialog(dialog);
    }
    unsigned run() { return dialog_string_ada(string); }
    // The eight cells as they stood at key wait i; at() throws if there were fewer waits.
    std::string shown(std::size_t i) const { return script.snapshots.at(i).row(field_y).substr(field_x, 8); }
    // Counted from the field's first cell, so 0 is the first and 7 the last.
    int cursor(std::size_t i) const { return script.snapshots.at(i).cursor_column - field_x; }
};

fake::Keys keys(std::initializer_list<std::uint16_t> codes)
{
    return fake::Keys().press(codes);
}

TEST(NumericField, DeletingKeepsTheWidthAndMarksTheEmptiedCell)
{
    Field f(keys({key_grey_right, key_grey_right, key_grey_right, key_grey_right, key_grey_del, key_grey_end, key_tab}),
            "145.5000");
    EXPECT_EQ(f.run(), key_tab);
    EXPECT_EQ(f.shown(0), "145.5000");
    EXPECT_EQ(f.cursor(0), 0);
    EXPECT_EQ(f.script.snapshots[0].attr(field_y, field_x + 7), 0x1F);
    // Four Rights put the cursor on the 5 after the point; Del pulls the three zeros left and
    // leaves the last cell marked.
    EXPECT_EQ(f.shown(5), "145.000\xB0");
    EXPECT_EQ(f.cursor(5), 4);
    EXPECT_EQ(f.cursor(6), 7);  // End: the emptied cell
    EXPECT_STREQ(f.text, "145.0000");
    EXPECT_EQ(fake::text(field_y, field_x, 8), "145.000\xB0");  // Tab is no Alt key: no redraw at rest
    EXPECT_EQ(fake::attr(field_y, field_x), 0x1F);
}

TEST(NumericField, KeysAndTheirEffects)
{
    struct Case {
        const char* name;
        fake::Keys keys;
        Mode mode;
        const char* text;
        int cursor;  // before the last key
    };
    // For example, two Dels on 145.5000 leave 5.5000 and two emptied cells, stored as 5.500000.
    // End then goes to cell 6, the first emptied one, and Right does not pass it.
    const Case cases[] = {
        {"Up, Down, PgUp, PgDn and keypad 5 do nothing",
         keys({key_right, key_grey_up, key_down, key_pgup, key_grey_pgdn, key_keypad_5, key_tab}), Mode::insert,
         "145.5000", 1},
        {"insert shifts right, the last character is lost", fake::Keys().type("2").press({key_tab}), Mode::insert,
         "2145.500", 1},
        {"overtype replaces", fake::Keys().type("2").press({key_tab}), Mode::overtype, "245.5000", 1},
        {"typing on the last cell stays there", keys({key_end}).type("79").press({key_tab}), Mode::overtype, "145.5009",
         7},
        {"keypad digits type digits", keys({0x4F31, 0x5230, key_tab}), Mode::overtype, "105.5000", 2},
        {"Backspace at the first cell does nothing", keys({key_backspace, key_tab}), Mode::insert, "145.5000", 0},
        {"Backspace removes before the cursor", keys({key_right, key_right, key_right, key_backspace, key_tab}),
         Mode::insert, "14.50000", 2},
        {"Del on an emptied cell does nothing", keys({key_end, key_grey_del, key_grey_del, key_tab}), Mode::insert,
         "145.5000", 7},
        {"Right stops on the first emptied cell",
         keys({key_grey_del, key_grey_del, key_right, key_right, key_end, key_right, key_tab}), Mode::insert,
         "5.500000", 6},
        {"Left stops at the first cell, Home goes there",
         keys({key_grey_left, key_right, key_right, key_home, key_tab}), Mode::insert, "145.5000", 0},
        {"typing fills an emptied cell", keys({key_grey_del, key_end}).type("5").press({key_tab}), Mode::overtype,
         "45.50005", 7},
    };
    for (const Case& c : cases) {
        Field f(c.keys, "145.5000", c.mode);
        EXPECT_EQ(f.run(), key_tab) << c.name;
        EXPECT_STREQ(f.text, c.text) << c.name;
        // The last snapshot was taken at the wait for Tab, so it has the cursor as the keys before
        // Tab left it.
        EXPECT_EQ(f.cursor(f.script.snapshots.size() - 1), c.cursor) << c.name;
    }
}

TEST(NumericField, KeypadPointAndDel)
{
    struct Case {
        const char* name;
        fake::Keys keys;
        const char* text;
        const char* shown;
    };
    // The keypad's Del types a point as the first key and deletes later on, while the keypad's
    // point types one either way and the grey Del deletes either way.
    const Case cases[] = {
        {"keypad Del first types a point", keys({key_del, key_tab}), ".45.5000", ".45.5000"},
        {"keypad point first types a point", keys({key_keypad_point, key_tab}), ".45.5000", ".45.5000"},
        {"grey Del first deletes", keys({key_grey_del, key_tab}), "45.50000", "45.5000\xB0"},
        {"keypad point later types a point", keys({key_right, key_keypad_point, key_tab}), "1.5.5000", "1.5.5000"},
        {"keypad Del later deletes", keys({key_right, key_del, key_tab}), "15.50000", "15.5000\xB0"},
        {"grey Del later deletes", keys({key_right, key_grey_del, key_tab}), "15.50000", "15.5000\xB0"},
    };
    for (const Case& c : cases) {
        // In overtype the point replaces the digit under the cursor, so Right and a point turn
        // 145.5000 into 1.5.5000.
        Field f(c.keys, "145.5000", Mode::overtype);
        f.run();
        EXPECT_STREQ(f.text, c.text) << c.name;
        // After a deletion the two differ in the last cell: the text has a 0 where the screen has
        // the mark.
        EXPECT_EQ(fake::text(field_y, field_x, 8), c.shown) << c.name;
    }
}

TEST(NumericField, InsSwitchesTheCursorNotTheLibraryMode)
{
    Field f(keys({key_grey_ins}).type("9").press({key_ins}).type("8").press({key_tab}), "145.5000");
    f.run();
    // Ins turns on overtype and 9 replaces the 1, giving 945.5000; Ins again and 8 is inserted at
    // cell 1, pushing the last 0 out.
    EXPECT_STREQ(f.text, "9845.500");  // overtype, then insert
    EXPECT_EQ(f.script.snapshots.at(1).cursor_shape, video_data[0].overtype_cursor);
    EXPECT_EQ(f.script.snapshots.at(3).cursor_shape, video_data[0].insert_cursor);
    EXPECT_EQ(insert_status, 1);
}

TEST(NumericField, EndingKeys)
{
    struct Case {
        std::uint16_t key;
        unsigned result;
        // True where the key leads to the menu bar: the field is then redrawn in its resting
        // colour before it returns.
        bool at_rest;
    };
    const Case cases[] = {
        {key_keypad_enter, key_enter, false},
        {key_enter, key_enter, false},
        {key_esc, key_esc, false},
        {key_f1, key_f1, false},
        {key_shift_tab, key_shift_tab, false},
        {key_alt_t, key_alt_t, true},
        {key_alt_f, key_alt_f, true},
    };
    for (const Case& c : cases) {
        Field f(keys({c.key}), "145.5000");
        EXPECT_EQ(f.run(), c.result) << std::hex << c.key;
        EXPECT_EQ(fake::attr(field_y, field_x), c.at_rest ? color_data.menu_bold_color : 0x1F) << std::hex << c.key;
    }
}

TEST(NumericField, ClassesOfKeys)
{
    struct Case {
        unsigned key;
        // 1 goes with keys the field takes for editing, 2 with keys it swallows, and 0 with keys
        // such as Tab, Enter and F1 that end it.
        int result;
        unsigned rewritten;
    };
    const Case cases[] = {
        {key_keypad_point, 1, '.'},
        {key_grey_del, 1, key_del},
        {key_del, 1, key_keypad_point},
        {key_up, 2, key_up},
        {key_grey_pgdn, 2, key_grey_pgdn},
        {key_keypad_5, 2, key_keypad_5},
        {0x0231, 1, 0x0231},
        {key_space, 1, key_space},
        {key_backspace, 1, key_backspace},
        {key_grey_home, 1, key_grey_home},
        {key_grey_ins, 1, key_grey_ins},
        {key_keypad_0, 1, key_keypad_0},
        {key_enter, 0, key_enter},
        {key_keypad_enter, 0, key_keypad_enter},
        {key_tab, 0, key_tab},
        {key_alt_s, 0, key_alt_s},
        {key_f1, 0, key_f1},
        {0x0E7F, 0, 0x0E7F},
    };
    for (const Case& c : cases) {
        // A copy, because the function may rewrite the key through the pointer, as it does to turn
        // the keypad's point into a plain one.
        unsigned key = c.key;
        EXPECT_EQ(is_member_string_char(&key), c.result) << std::hex << c.key;
        EXPECT_EQ(key, c.rewritten) << std::hex << c.key;
    }
}

TEST(NumericField, KeyStormKeepsTheFullWidthAndTheScreenOutsideTheField)
{
    // Fixed seeds for the keys and the shuffle let a failure be repeated.
    std::vector<std::uint16_t> storm = tui_test::storm_keys(570, 6000);
    // Adds 50 of each of these eight, 400 keys, so that the field's special keys turn up often
    // among the 6000.
    for (unsigned k :
         {key_keypad_point, key_grey_del, key_grey_end, key_grey_home, key_grey_ins, 0x5230u, key_keypad_5, 0x342Eu})
        storm.insert(storm.end(), 50, std::uint16_t(k));
    std::shuffle(storm.begin(), storm.end(), std::mt19937(460));
    // Comes after the shuffle to stay last: Tab ends the field, so the final run does not go on
    // waiting for keys.
    storm.push_back(key_tab);
    Field f(fake::Keys().press({}), "145.5000");
    const auto before = tui_test::cells();
    // The field is run again while keys remain, and after each check its text must still have the
    // full eight characters.
    tui_test::key_storm(
        f.script, storm, [&](int) { f.run(); }, [&](int) { ASSERT_EQ(std::strlen(f.text), 8u); });
    const auto after = tui_test::cells();
    // 80 by 25 cells of two bytes each, the character and then its attribute. The field itself,
    // cells 1226 to 1233, is left out.
    for (int i = 0; i < 2000; ++i) {
        const int y = i / 80, x = i % 80;
        if (y == field_y && x >= field_x && x < field_x + 8)
            continue;
        ASSERT_EQ(after[2 * i], before[2 * i]) << y << "," << x;
        ASSERT_EQ(after[2 * i + 1], before[2 * i + 1]) << y << "," << x;
    }
}

TEST(NumericField, NoRoomForTheDisplayCopyEndsTheProgram)
{
    Field f(keys({key_enter}), "145.5000");
    // Armed after the field is built, so that the allocation to fail is one made by run() and not
    // one of the constructor's.
    tcua_fail_allocation(1);
    // On the fake PC the end of the program arrives as an exception, which lets the test go on and
    // read the console.
    EXPECT_THROW(f.run(), fake::Halted);
    EXPECT_NE(f.script.console_text.find("Module: str_ada, Line: "), std::string::npos) << f.script.console_text;
}

}  // namespace
