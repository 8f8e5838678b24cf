// The host processors behind the emulated PC's one processor. On a shared
// machine some of them run a program markedly slower than others for a
// while, and a short program seldom leaves the one it starts on; a benchmark
// that is to find the machine's speed visits several.
#pragma once
#include <vector>

namespace pc {

// While it lives, moves the program from one of the host processors it may
// run on to the next; afterwards the program may run on all of them again.
class ProcessorTour {
public:
    ProcessorTour();
    ~ProcessorTour();
    ProcessorTour(const ProcessorTour&) = delete;
    ProcessorTour& operator=(const ProcessorTour&) = delete;

    // Moves to the next processor, after the last to the first; false when
    // there is no other to go to.
    bool next();

private:
    std::vector<int> allowed_;  // the processors the program started with
    std::size_t at_ = 0;
    bool moved_ = false;
};

}  // namespace pc
