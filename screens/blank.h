// Module CHANNEL: blanking the channel under the main window's selection.
#pragma once

// Asks "Blank Channel?" and on yes replaces row number with the blank row;
// a blank row is left alone without asking. Non-zero when it was blanked.
int blank_channel(int number);
