#include "radio/bus.h"

#include "radio/delay.h"
#include "radio/port_lines.h"

namespace {

// One half-step pause.
void h()
{
    delay1(delay_time);
}

}  // namespace

namespace bus {

void start()
{
    sda_release();
    h();
    scl_release();
    h();
    sda_low();
    h();  // SDA falls with SCL high: START
    scl_low();
    h();
}

void stop()
{
    scl_low();
    sda_low();
    h();
    scl_release();
    h();
    sda_release();
    h();  // SDA rises with SCL high: STOP
    scl_low();
}

void clock()
{
    scl_low();
    h();
    scl_release();
    h();  // rising edge: the receiver samples SDA now
    scl_low();
    h();
}

int isack()
{
    sda_release();  // the receiver may pull it low
    scl_low();
    h();
    scl_release();
    h();
    const int high = sda_high();
    scl_low();
    h();
    return !high;
}

void init()
{
    xwr_off();
    power_on();
    stop();
}

void send_byte(std::uint8_t byte)
{
    for (int bit = 7; bit >= 0; --bit) {
        // assert: SCL is low, so SDA may change
        if ((byte >> bit) & 1)
            sda_release();
        else
            sda_low();
        clock();
    }
}

std::uint8_t get_byte()
{
    std::uint8_t result = 0;
    for (int bit = 7; bit >= 0; --bit) {
        // A full half-step after the last falling edge: the sender's bit is on SDA.
        if (sda_high())
            result = std::uint8_t(result | (1u << bit));
        clock();
    }
    return result;
}

void ack()
{
    sda_low();
    clock();  // the EEPROM puts out its next bit at the falling edge
    sda_release();
}

}  // namespace bus
