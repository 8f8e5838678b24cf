// Set-up shared by the tests of the buttons, radio-button sets and panels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>
#include <vector>

#include "tests/support/fake_pc.h"
#include "tui/assert.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace tui_test {

// A colour screen with the library up, the animation off and the beeps on.
inline fake::Script& start(std::initializer_list<std::uint16_t> keys = {}, int help_line = 0)
{
    fake::Script& s = fake::boot(keys);
    init_tcua(0, help_line);
    exploding_boxes = 0;
    beep_errors = 1;
    return s;
}

// The corners of a dialog frame (style 3) and the shadow beside it.
inline void expect_frame(const fake::Snapshot& p, int y, int x, int height, int width)
{
    const int bottom = y + height - 1;
    const int right = x + width - 1;
    EXPECT_EQ(p.ch(y, x), 0xDA);
    EXPECT_EQ(p.ch(y, right), 0xB7);
    EXPECT_EQ(p.ch(bottom, x), 0xD4);
    EXPECT_EQ(p.ch(bottom, right), 0xBC);
    EXPECT_EQ(p.attr(y + 1, right + 1), color_data.shadow_color);
    EXPECT_EQ(p.attr(bottom + 1, right + 2), color_data.shadow_color);
}

// n keys for a key storm: half of them keys the widgets know (both forms of
// the cursor keys, letters, Alt letters, function keys), half any 16-bit code.
inline std::vector<std::uint16_t> storm_keys(unsigned seed, int n)
{
    static const std::uint16_t known[] = {
        key_esc,        key_tab,        key_shift_tab,  key_enter,      key_keypad_enter, key_space,
        key_f1,         key_f10,        key_up,         key_grey_up,    key_down,         key_grey_down,
        key_left,       key_grey_left,  key_right,      key_grey_right, key_home,         key_end,
        key_pgup,       key_pgdn,       key_del,        key_ins,        key_backspace,    0x1579 /* y */,
        0x3166 /* n */, 0x1372 /* r */, 0x1769 /* i */, 0x1474 /* t */, 0x0231 /* 1 */,   key_alt_y,
        key_alt_n,      key_alt_r,      key_alt_i,      key_alt_t,      key_alt_1,        0x0000,
        0xFFFF};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, int(std::size(known)) - 1);
    std::uniform_int_distribution<int> any(0, 0xFFFF);
    std::vector<std::uint16_t> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back(i % 2 ? std::uint16_t(any(random)) : known[pick(random)]);
    return keys;
}

}  // namespace tui_test
