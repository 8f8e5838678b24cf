/*
 * Guards the table moves with questions and turns their refusals into error panels. A paste or
 * remove that would lose a channel in use waits for a yes; a blank channel is overwritten or
 * removed without asking.
 */
#include "screens/table_edits.h"

#include <cstdio>
#include <cstring>

#include "channel/find.h"
#include "channel/table_moves.h"
#include "screens/find_panel.h"
#include "tui/stdpanel/confirm.h"
#include "tui/stdpanel/error.h"

void paste_over_channel(const ChannelClipboard& clipboard, int number)
{
    if (!clipboard.holds)
        return;
    if (!is_blank_channel(channel_list[number])) {
        char question[32];
        // %3.3d pads with zeros, so channel 7 is asked about as 007.
        std::snprintf(question, sizeof question, "Replace Channel %3.3d?", number);
        if (!confirmation_panel(8, question))
            return;
    }
    paste_channel(clipboard, number);
}

void insert_blank_channel(int number)
{
    if (!insert_channel(number))
        error_panel("Channel 199 Is In Use");
}

void remove_asked_channel(int number)
{
    if (!is_blank_channel(channel_list[number]) && !confirmation_panel(8, "Remove Channel?"))
        return;
    remove_channel(number);
}

int find_channel(int number)
{
    // A channel in use offers its own frequency, so Enter finds the next one.
    char frequency[9] = "200.0000";
    if (!is_blank_channel(channel_list[number])) {
        // The frequency is the 8 characters at offset 10 of the channel's text; memcpy brings no
        // terminator here, so it is set by hand.
        std::memcpy(frequency, channel_list[number] + 10, 8);
        frequency[8] = '\0';
    }
    if (!find_panel(frequency))
        return number;
    const int found = find_frequency(frequency, number);
    if (found < 0) {
        error_panel("Frequency Not Found");
        return number;
    }
    return found;
}
