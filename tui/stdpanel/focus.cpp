/*
 * Maps a key to a direction by looking it up in two tables; a key in neither gives 0, which lets
 * the caller treat it as something other than a focus move.
 */
#include "tui/stdpanel/focus.h"

#include <iterator>

#include "tui/keys.h"

namespace {

constexpr unsigned next_keys[] = {key_tab, key_right, key_grey_right, key_down, key_grey_down};
constexpr unsigned previous_keys[] = {key_shift_tab, key_up, key_grey_up, key_left, key_grey_left};

}  // namespace

int focus_step(unsigned key)
{
    if (is_member(key, next_keys, int(std::size(next_keys))))
        return 1;
    if (is_member(key, previous_keys, int(std::size(previous_keys))))
        return -1;
    return 0;
}
