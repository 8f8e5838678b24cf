/*
 * Checks key codes of 16 bits, with the scan code in the high byte and the character in the low
 * byte, and the functions that sort, read and look them up. The classification and lookup tests
 * are plain calls against tables of expected values. The input tests boot the fake PC with
 * scripted keys, then compare what the reading functions return and what the snapshots taken at
 * the reads show. The critical key list is global state, so the test that sets it also leaves it
 * null and empty again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/fake_pc.h"
#include "tui/init.h"
#include "tui/keys.h"

namespace {

// One row for each kind of key, run through five functions. toasc gives the low byte as a signed
// char, which is why 0x84 is expected as -124 and 0xE0 as -32. toalt clears the low byte and keeps
// the scan code, so 0x1579 becomes 0x1500. An empty low byte alone does not make an Alt key:
// 0x1C00 and F1 have one too and are expected to give 0.
TEST(Keys, Classification)
{
    struct Case {
        unsigned key;
        signed char asc;
        unsigned alt;
        int print, alpha;
        unsigned char is_alt;
    };
    const Case cases[] = {
        {key_enter, 0x0D, 0x1C00, 0, 0, 0},  {0x1C00, 0, 0x1C00, 0, 0, 0},
        {0x1579, 'y', key_alt_y, 1, 1, 0},  // y
        {key_alt_y, 0, key_alt_y, 0, 0, 1},  {0x1E41, 'A', key_alt_a, 1, 1, 0},
        {key_space, ' ', 0x3900, 1, 0, 0},   {key_ctrl_backspace, 0x7F, 0x0E00, 0, 0, 0},
        {0x2B7E, '~', 0x2B00, 1, 0, 0},      {0x0340, '@', 0x0300, 1, 0, 0},
        {0x1A5B, '[', 0x1A00, 1, 0, 0},      {0x2960, '`', 0x2900, 1, 0, 0},
        {0x1A7B, '{', 0x1A00, 1, 0, 0},      {0x2C7A, 'z', key_alt_z, 1, 1, 0},
        {0x0084, -124, 0x0000, 0, 0, 0},  // a code page 437 letter is neither
        {key_grey_up, -32, 0x4800, 0, 0, 0}, {key_keypad_enter, 0x0D, 0xE000, 0, 0, 0},
        {key_f1, 0, key_f1, 0, 0, 0},        {0x1E01, 0x01, key_alt_a, 0, 0, 0},  // Ctrl-A
        {key_alt_1, 0, key_alt_1, 0, 0, 1},  {key_alt_0, 0, key_alt_0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toasc(c.key), c.asc) << std::hex << c.key;
        EXPECT_EQ(toalt(c.key), c.alt) << std::hex << c.key;
        EXPECT_EQ(my_isprint(c.key), c.print) << std::hex << c.key;
        // my_isalpha is compared by truth alone, so it may return any nonzero value, while
        // my_isprint above must return exactly 1.
        EXPECT_EQ(my_isalpha(c.key) != 0, c.alpha != 0) << std::hex << c.key;
        EXPECT_EQ(is_alt_key(c.key), c.is_alt) << std::hex << c.key;
    }
}

// Sweeps the low byte under one fixed scan code, so the answer can depend on the character alone:
// 0x20 to 0x7E print, while 0x1F and 0x7F do not.
TEST(Keys, PrintableRange)
{
    for (unsigned ch = 0; ch < 256; ++ch)
        EXPECT_EQ(my_isprint(0x1200 | ch), ch >= 0x20 && ch <= 0x7E ? 1 : 0) << ch;
}

// Alt codes follow the keyboard's rows, not the alphabet. Within a row the scan code grows by one
// from key to key, so E, the third letter of the row that starts at 0x10, gives 0x12 and the code
// 0x1200.
TEST(Keys, ExactlyTheThirtySixAltCodes)
{
    const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const unsigned first_scan[] = {0x10, 0x1E, 0x2C};
    int letters = 0;
    for (int r = 0; r < 3; ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const unsigned code = (first_scan[r] + unsigned(i)) << 8;
            EXPECT_EQ(alt_letter_key(rows[r][i]), code) << rows[r][i];
            // Adding 32 turns an ASCII capital into its small letter, which must give the same
            // code.
            EXPECT_EQ(alt_letter_key(char(rows[r][i] + 32)), code) << rows[r][i];
            ++letters;
        }
    EXPECT_EQ(letters, 26);
    // Indexed by the digit itself. The codes run from 0x7800 for 1 to 0x8000 for 9, and 0 comes
    // after them at 0x8100, so adding the digit to a base would be wrong for 0.
    const unsigned alt_digits[10] = {0x8100, 0x7800, 0x7900, 0x7A00, 0x7B00, 0x7C00, 0x7D00, 0x7E00, 0x7F00, 0x8000};
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(alt_digit_key(d), alt_digits[d]) << d;

    int alt_codes = 0;
    // Tries each 16-bit value, so a code wrongly taken for an Alt key shows up wherever it lies.
    // The expected count is 26 letters plus 10 digits.
    for (unsigned key = 0; key <= 0xFFFF; ++key)
        if (is_alt_key(key)) {
            ++alt_codes;
            EXPECT_EQ(key & 0xFF, 0u) << std::hex << key;
        }
    EXPECT_EQ(alt_codes, 36);
}

// Pins the constants to literal values, because the other tests use the names on both sides and
// would not notice a changed code.
TEST(Keys, NamedCodes)
{
    struct Case {
        const char* name;
        unsigned code, expected;
    };
    const Case cases[] = {
        {"Esc", key_esc, 0x011B},
        {"Backspace", key_backspace, 0x0E08},
        {"Ctrl-Backspace", key_ctrl_backspace, 0x0E7F},
        {"Tab", key_tab, 0x0F09},
        {"Shift-Tab", key_shift_tab, 0x0F00},
        {"Enter", key_enter, 0x1C0D},
        {"keypad Enter", key_keypad_enter, 0xE00D},
        {"Space", key_space, 0x3920},
        {"F1", key_f1, 0x3B00},
        {"F2", key_f2, 0x3C00},
        {"F3", key_f3, 0x3D00},
        {"F4", key_f4, 0x3E00},
        {"F5", key_f5, 0x3F00},
        {"F6", key_f6, 0x4000},
        {"F7", key_f7, 0x4100},
        {"F8", key_f8, 0x4200},
        {"F9", key_f9, 0x4300},
        {"F10", key_f10, 0x4400},
        {"Home", key_home, 0x4700},
        {"grey Home", key_grey_home, 0x47E0},
        {"Up", key_up, 0x4800},
        {"grey Up", key_grey_up, 0x48E0},
        {"PgUp", key_pgup, 0x4900},
        {"grey PgUp", key_grey_pgup, 0x49E0},
        {"Left", key_left, 0x4B00},
        {"grey Left", key_grey_left, 0x4BE0},
        {"keypad 5", key_keypad_5, 0x4C00},
        {"Right", key_right, 0x4D00},
        {"grey Right", key_grey_right, 0x4DE0},
        {"End", key_end, 0x4F00},
        {"grey End", key_grey_end, 0x4FE0},
        {"Down", key_down, 0x5000},
        {"grey Down", key_grey_down, 0x50E0},
        {"PgDn", key_pgdn, 0x5100},
        {"grey PgDn", key_grey_pgdn, 0x51E0},
        {"Ins", key_ins, 0x5200},
        {"grey Ins", key_grey_ins, 0x52E0},
        {"keypad 0", key_keypad_0, 0x5230},
        {"Del", key_del, 0x5300},
        {"grey Del", key_grey_del, 0x53E0},
        {"keypad point", key_keypad_point, 0x532E},
        {"Alt-Q", key_alt_q, 0x1000},
        {"Alt-W", key_alt_w, 0x1100},
        {"Alt-E", key_alt_e, 0x1200},
        {"Alt-R", key_alt_r, 0x1300},
        {"Alt-T", key_alt_t, 0x1400},
        {"Alt-Y", key_alt_y, 0x1500},
        {"Alt-U", key_alt_u, 0x1600},
        {"Alt-I", key_alt_i, 0x1700},
        {"Alt-O", key_alt_o, 0x1800},
        {"Alt-P", key_alt_p, 0x1900},
        {"Alt-A", key_alt_a, 0x1E00},
        {"Alt-S", key_alt_s, 0x1F00},
        {"Alt-D", key_alt_d, 0x2000},
        {"Alt-F", key_alt_f, 0x2100},
        {"Alt-G", key_alt_g, 0x2200},
        {"Alt-H", key_alt_h, 0x2300},
        {"Alt-J", key_alt_j, 0x2400},
        {"Alt-K", key_alt_k, 0x2500},
        {"Alt-L", key_alt_l, 0x2600},
        {"Alt-Z", key_alt_z, 0x2C00},
        {"Alt-X", key_alt_x, 0x2D00},
        {"Alt-C", key_alt_c, 0x2E00},
        {"Alt-V", key_alt_v, 0x2F00},
        {"Alt-B", key_alt_b, 0x3000},
        {"Alt-N", key_alt_n, 0x3100},
        {"Alt-M", key_alt_m, 0x3200},
        {"Alt-1", key_alt_1, 0x7800},
        {"Alt-0", key_alt_0, 0x8100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, c.expected) << c.name;
    // The high byte is the letter's scan code and the low byte its place in the alphabet: C is
    // 0x2E and 3, Z is 0x2C and 26, or 0x1A. Small letters count as capitals, and a character that
    // is no letter gives 0.
    EXPECT_EQ(ctrl_letter_key('A'), 0x1E01u);
    EXPECT_EQ(ctrl_letter_key('c'), 0x2E03u);
    EXPECT_EQ(ctrl_letter_key('Z'), 0x2C1Au);
    EXPECT_EQ(ctrl_letter_key('1'), 0u);
}

// my_getch turns a grey or keypad key into its standard code, while GETKEY returns the code as it
// came. The same scripted key is therefore read once through each.
TEST(KeyInput, StandardAndEnhancedReads)
{
    fake::Script& s = fake::boot({key_grey_up, key_grey_up, key_keypad_enter, key_esc});
    EXPECT_EQ(my_getch(), key_up);
    EXPECT_EQ(GETKEY(), key_grey_up);
    EXPECT_EQ(my_getch_at(5, 7), key_enter);
    // One snapshot is taken for each scripted read, so index 2 shows the screen at the third,
    // where my_getch_at must already have moved the cursor to row 5, column 7.
    ASSERT_EQ(s.snapshots.size(), 3u);
    EXPECT_EQ(s.snapshots[2].cursor_row, 5);
    EXPECT_EQ(s.snapshots[2].cursor_column, 7);
    EXPECT_EQ(GETKEY(), key_esc);
}

TEST(KeyInput, PollLeavesTheKeyWaiting)
{
    fake::Script& s = fake::boot();
    EXPECT_EQ(my_poll_keyboard(), 0u);
    // The key goes straight into the machine's queue, not into the script. Polling twice shows
    // that it stays there, and GETKEY then still gets the grey code that polling reported in its
    // standard form.
    pc::machine().key_queue.push_back(key_grey_del);
    EXPECT_EQ(my_poll_keyboard(), key_del);
    EXPECT_EQ(my_poll_keyboard(), key_del);
    EXPECT_EQ(GETKEY(), key_grey_del);
    EXPECT_TRUE(s.snapshots.empty());
}

TEST(KeyInput, CursorShapeFromTheVideoService)
{
    fake::boot();
    my_setcursor(0x0D0E);
    EXPECT_EQ(GET_CURSOR(), 0x0D0Eu);
    my_setcursor(0x2000);
    EXPECT_EQ(GET_CURSOR(), 0x2000u);
}

// Positions count from 1, which leaves 0 free for "not found". Of the two Enters the first one
// counts, and an entry beyond the given count is not seen.
TEST(IsMember, FirstPositionOrZero)
{
    const unsigned list[] = {key_esc, key_enter, key_tab, key_enter, key_f1};
    EXPECT_EQ(is_member(key_esc, list, 5), 1);
    EXPECT_EQ(is_member(key_enter, list, 5), 2);
    EXPECT_EQ(is_member(key_f1, list, 5), 5);
    EXPECT_EQ(is_member(key_f1, list, 4), 0);
    EXPECT_EQ(is_member(key_shift_tab, list, 5), 0);
    EXPECT_EQ(is_member(key_esc, nullptr, 0), 0);
}

// Positions count from 1 here too, and ASCII case is ignored: "b" finds "beta" before "Bravo", and
// "BR" goes on to 3. An empty text matches the first entry if there is one, and a text longer than
// the entry does not match.
TEST(FindPrefix, FirstEntryBeginningWithTheText)
{
    const char* list[] = {"Alpha", "beta", "Bravo"};
    struct Case {
        const char* text;
        int count, position;
    };
    const Case cases[] = {
        {"b", 3, 2},     {"B", 3, 2},        {"", 3, 1},  {"x", 3, 0}, {"BR", 3, 3},
        {"alpha", 3, 1}, {"Alphabet", 3, 0}, {"b", 1, 0}, {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_prefix(c.text, list, c.count), c.position) << '"' << c.text << '"' << c.count;
    const char* accented[] = {"\x84rger", "\x8E"
                                          "rger"};  // only ASCII letters fold
    EXPECT_EQ(find_prefix("\x8E", accented, 2), 2);
}

TEST(CriticalKeys, NoKeyIsCriticalOutsideDialogs)
{
    EXPECT_EQ(critical_key_list, nullptr);
    EXPECT_EQ(critical_key_count, 0);
    EXPECT_EQ(is_member(key_esc, critical_key_list, critical_key_count), 0);
}

// The setter stores its own copy, so changing keys[0] afterwards has no effect on the list. It
// does not free the list it replaces: whoever held the old pointer must do so, as the test does
// with std::free. A count of 0 stores a null list, even when the array passed is not null.
TEST(CriticalKeys, SetCopiesAndLeavesThePreviousList)
{
    fake::boot();
    unsigned keys[] = {key_esc, key_enter};
    set_critical_key_list(keys, 2);
    unsigned* first = critical_key_list;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, keys);
    keys[0] = key_tab;
    EXPECT_EQ(is_member(key_esc, critical_key_list, critical_key_count), 1);
    EXPECT_EQ(critical_key_count, 2);

    const unsigned more[] = {key_f1};
    set_critical_key_list(more, 1);
    EXPECT_EQ(critical_key_count, 1);
    EXPECT_EQ(critical_key_list[0], key_f1);
    EXPECT_EQ(first[1], key_enter);  // still ours to free
    std::free(first);

    clear_critical_key_list();
    EXPECT_EQ(critical_key_list, nullptr);
    EXPECT_EQ(critical_key_count, 0);

    set_critical_key_list(keys, 0);
    EXPECT_EQ(critical_key_list, nullptr);
    EXPECT_EQ(critical_key_count, 0);
}

}  // namespace
