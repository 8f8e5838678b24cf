#include "platform/sim/bus_front.h"

namespace pc::sim {

namespace {

void drive_bit(BusFront& f, unsigned bit)
{
    // open drain: a 0 bit is pulled low, a 1 bit is left to the pull-up
    f.pull_sda = (f.shift & (0x80 >> bit)) == 0;
}

void begin_byte(BusFront& f, BusFront::State state)
{
    f.state = state;
    f.clocks = 0;
    f.shift = 0;
}

void load_byte(BusFront& f, BusTarget& t)
{
    begin_byte(f, BusFront::State::send);
    f.shift = t.bus_send();
    drive_bit(f, 0);
}

void rising_edge(BusFront& f)
{
    if (f.state == BusFront::State::idle || f.clocks > 8)
        return;
    // rising edge: the receiver samples SDA now
    if (f.state == BusFront::State::receive && f.clocks < 8)
        f.shift = std::uint8_t(f.shift << 1 | (f.sda ? 1 : 0));
    if (f.state == BusFront::State::send && f.clocks == 8)
        f.acknowledged = !f.sda;  // the master's acknowledge: low asks for more
    ++f.clocks;
}

void falling_edge(BusFront& f, BusTarget& t)
{
    if (f.state == BusFront::State::idle || f.clocks == 0)
        return;
    ++f.bits;
    // falling edge: the EEPROM may change its output now
    if (f.state == BusFront::State::receive) {
        if (f.clocks == 8) {
            if (f.device_byte) {
                f.read = (f.shift & 1) != 0;
                f.acknowledged = t.bus_select(f.shift);
            } else {
                f.acknowledged = t.bus_receive(f.shift);
            }
            f.device_byte = false;
            f.pull_sda = f.acknowledged;
        } else if (f.clocks == 9) {
            f.pull_sda = false;
            if (!f.acknowledged)
                f.state = BusFront::State::idle;
            else if (f.read)
                load_byte(f, t);
            else
                begin_byte(f, BusFront::State::receive);
        }
        return;
    }
    if (f.clocks < 8) {
        drive_bit(f, f.clocks);
    } else if (f.clocks == 8) {
        f.pull_sda = false;  // the master's turn to acknowledge
    } else {
        f.pull_sda = false;
        if (f.acknowledged)
            load_byte(f, t);
        else
            f.state = BusFront::State::idle;
    }
}

}  // namespace

void front_connect(BusFront& f, bool scl, bool sda)
{
    f.state = BusFront::State::idle;
    f.pull_sda = false;
    f.scl = scl;
    f.sda = sda;
}

void front_scl(BusFront& f, BusTarget& t, bool scl)
{
    if (scl == f.scl)
        return;
    f.scl = scl;
    if (scl)
        rising_edge(f);
    else
        falling_edge(f, t);
}

void front_sda(BusFront& f, BusTarget& t, bool sda)
{
    if (sda == f.sda)
        return;
    f.sda = sda;
    if (!f.scl)
        return;  // data may change while SCL is low
    f.pull_sda = false;
    if (sda) {
        // SDA rises while SCL is high: STOP
        f.state = BusFront::State::idle;
        t.bus_stop();
    } else {
        // SDA falls while SCL is high: START
        begin_byte(f, BusFront::State::receive);
        f.device_byte = true;
        t.bus_start();
    }
}

}  // namespace pc::sim
