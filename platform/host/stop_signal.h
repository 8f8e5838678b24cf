// Ctrl-C, a hang-up or a plain kill asks a program without a screen to stop
// at its next safe point, instead of ending it in the middle of a transfer.
#pragma once

namespace pc {

// From now on SIGINT, SIGTERM and SIGHUP only set the request; the other
// signals that end the process give up an unfinished save first.
void catch_stop_signals();
// True once one of them came.
bool stop_signalled();

}  // namespace pc
