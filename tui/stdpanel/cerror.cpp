/*
 * Asks the user how to answer a DOS critical error and resumes DOS with the choice. The bits of
 * error_info decide which actions get a button and a key; buttons and offered are filled side by
 * side, so one focus index serves both. The loop runs until an answer is set, and the panel is
 * removed before DOS resumes. When no action is allowed, cannot_continue ends the program instead.
 */
#include "tui/stdpanel/error.h"

#include <iterator>

#include "platform/bios/video.h"
#include "platform/dos/critical.h"
#include "platform/pc/machine.h"
#include "tui/assert.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/stdpanel/focus.h"
#include "tui/tones.h"

namespace {

// By DOS critical-error code.
constexpr const char* messages[] = {
    "Write Protect",      "Unknown Unit", "Drive Not Ready",    "Unknown Command",  "Data Error (Bad CRC)",
    "Bad Request Length", "Seek Error",   "Unknown Media Type", "Sector Not Found", "Printer Out Of Paper",
    "Write Fault",        "Read Fault",   "General Failure",
};
constexpr int message_count = int(std::size(messages));

struct action {
    unsigned allowed;  // its bit in error_info
    const char* label;
    int column;
    unsigned key;
    int answer;
};
// Left to right on the button row.
constexpr action actions[] = {
    {dos::allow_ignore, " |I|gnore ", 4, key_alt_i, dos::answer_ignore},
    {dos::allow_retry, " |R|etry ", 14, key_alt_r, dos::answer_retry},
    {dos::allow_fail, "Cancel|<ESC>|", 23, key_esc, dos::answer_fail},
};
constexpr int action_count = int(std::size(actions));

constexpr tone attention[] = {{100, 250}};
constexpr tone alarm[] = {{100, 250}, {0, 500},    {1000, 100}, {0, 100},    {1000, 100},
                          {0, 100},   {1000, 100}, {0, 100},    {1000, 100}, {0, 100}};

// DOS ends a program whose critical error was aborted with termination type 2.
constexpr int abort_status = 2;

// A critical key slot of an action that is not allowed holds Shift-Tab, which
// is critical anyway.
unsigned slot(unsigned error_info, const action& a)
{
    // The loop in cerror_panel does not test error_info again when it sees Esc, Alt-R or Alt-I, so
    // a key that is not allowed has to be kept out of the list here. With only retry allowed the
    // list is Tab, Shift-Tab, Shift-Tab, Alt-R, Shift-Tab.
    return error_info & a.allowed ? a.key : key_shift_tab;
}

[[noreturn]] void cannot_continue(Dialog d)
{
    center_dialog(d, 4, 1, 39, "CANNOT CONTINUE, ERROR UNRECOVERABLE");
    my_setcursor(pc::cursor_hidden);
    if (beep_errors)
        play_tones(alarm);
    my_getch();
    remove_dialog(d);
    pc::halt(abort_status);
}

}  // namespace

void cerror_panel(int errval, unsigned error_info, unsigned /*device_info*/)
{
    // These indices follow the order of the actions table; reordering it means changing them too.
    const action& ignore = actions[0];
    const action& retry = actions[1];
    const action& fail = actions[2];
    const unsigned keys[] = {key_tab, key_shift_tab, slot(error_info, fail), slot(error_info, retry),
                             slot(error_info, ignore)};
    Dialog d = create_dialog(8, 19, 7, 40, "SYSTEM MESSAGE", keys, int(std::size(keys)));
    const unsigned cursor = my_getcursor();
    my_setcursor(pc::cursor_hidden);
    printf_center_dialog(d, 1, 1, 39, "Critical Error #%d", errval);
    // The code indexes messages directly: 2 is "Drive Not Ready", while 13 and up or a negative
    // code gets the fallback text.
    if (errval >= 0 && errval < message_count)
        printf_center_dialog(d, 2, 1, 39, "\"%s\"", messages[errval]);
    else
        center_dialog(d, 2, 1, 39, "(no message available)");

    Button buttons[action_count];
    const action* offered[action_count];
    int count = 0;
    for (const action& a : actions)
        if (error_info & a.allowed) {
            // The arrays have no gaps: with only retry and fail allowed, index 0 is Retry and 1 is
            // Cancel, still at columns 14 and 23.
            buttons[count] = create_button(d, 4, a.column, a.label);
            offered[count++] = &a;
        }
    if (count == 0)
        cannot_continue(d);
    if (beep_errors)
        play_tones(attention);
    my_setcursor(cursor);

    int focus = 0;
    // -1 means no answer yet, so every answer value has to be 0 or more for the loop to end.
    int answer = -1;
    while (answer < 0) {
        const unsigned key = dialog_button(buttons[focus]);
        // Space takes the answer of the focused button; the other keys name their action wherever
        // the focus is.
        if (key == key_space)
            answer = offered[focus]->answer;
        else if (key == key_esc)
            answer = fail.answer;
        else if (key == key_alt_r)
            answer = retry.answer;
        else if (key == key_alt_i)
            answer = ignore.answer;
        else if (key == key_mouse)
            focus = focus_clicked_button(buttons, count, focus);
        else
            focus = wrap_focus(focus, focus_step(key), count);
    }

    for (int i = 0; i < count; ++i)
        remove_button(buttons[i]);
    remove_dialog(d);
    dos::hardresume(answer);
}
