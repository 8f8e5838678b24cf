// Focus moves among a panel's buttons.
#pragma once

// +1 for Tab, Right and Down, -1 for Shift-Tab, Up and Left (the plain and
// the grey forms alike), 0 for any other key.
int focus_step(unsigned key);

// The button count places from index, wrapping around.
inline int wrap_focus(int index, int step, int count)
{
    return ((index + step) % count + count) % count;
}
