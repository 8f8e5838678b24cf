#include "radio/radio_commands.h"

#include "platform/dos/runtime.h"
#include "radio/bus.h"
#include "radio/port_lines.h"

void power_up()
{
    bus::init();
    pc::delay(5000);  // the power-up command lets the radio settle longer
    xwr_on();
}
