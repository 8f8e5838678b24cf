// An 8259 interrupt controller with its eight request lines mapped to
// vectors 08h..0Fh: the mask register and the end-of-interrupt command.
#pragma once
#include <cstdint>

namespace pc {

struct PicPorts {
    std::uint16_t command;  // 20h on the IBM PC, 00h on the PC-9800
    std::uint16_t mask;     // 21h on the IBM PC, 02h on the PC-9800
};

void fit_pic(PicPorts ports, std::uint8_t initial_mask);

// A request on a line. It is served when the line is unmasked, neither it nor
// a lower-numbered line is in service and the processor has interrupts on;
// otherwise it is lost,
// as a timer tick is when its handler never sends the end of interrupt.
void pic_request(int line);

struct PicState {
    std::uint8_t mask;        // bit set: line masked
    std::uint8_t in_service;  // bit set: served, end of interrupt not yet sent
};
PicState pic_state();

}  // namespace pc
