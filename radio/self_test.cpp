/*
 * Tests the connection to the radio in three independent steps: whether SDA follows the port,
 * whether the EEPROM acknowledges, and whether its first 16 bytes can be read twice. The caller
 * compares the two copies, since read_info_twice only reports that both reads went through.
 */
#include "radio/self_test.h"

#include <initializer_list>

#include "radio/block.h"
#include "radio/bus.h"
#include "radio/delay.h"
#include "radio/port_lines.h"

namespace {

constexpr int samples = 8;

}  // namespace

Sense sense_check()
{
    xwr_off();
    power_off();  // the EEPROM off the bus: SDA is the writer's alone
    int high_released = 0, high_pulled = 0;
    for (int round = 0; round < 2; ++round)
        for (bool pulled : {false, true}) {
            if (pulled)
                sda_low();
            else
                sda_release();
            for (int i = 0; i < samples; ++i) {
                delay1(delay_time);
                (pulled ? high_pulled : high_released) += sda_high();
            }
        }
    sda_release();
    // Two rounds of 8 samples make 16 for each level. Released and pulled counts of 16 and 0 mean
    // follows; a pair such as 15 and 0 falls through to wanders.
    const int all = 2 * samples;
    if (high_released == all && high_pulled == 0)
        return Sense::follows;
    if (high_released == 0 && high_pulled == 0)
        return Sense::stuck_low;
    if (high_released == all && high_pulled == all)
        return Sense::stuck_high;
    return Sense::wanders;
}

int acknowledge_check()
{
    bus::init();
    xwr_on();
    return device_answers(0);
}

int read_info_twice(std::uint8_t* first, std::uint8_t* second)
{
    return block_read(first, 0, 16) && block_read(second, 0, 16);
}
