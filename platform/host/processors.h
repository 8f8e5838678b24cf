// The host processors behind the emulated PC's one processor. On a shared
// machine some of them run a program markedly slower than others for a
// while, and a short program seldom leaves the one it starts on; a benchmark
// that is to find the machine's speed asks to be moved now and then.
#pragma once

namespace pc {

// Moves the program off the host processor it runs on to another of those it
// may run on, which the host chooses; afterwards the program may run on all
// of them again. False when there is no other.
bool change_host_processor();

}  // namespace pc
