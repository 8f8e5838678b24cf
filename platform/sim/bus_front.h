// The 24C16's bit-level front: turns the levels of SCL and SDA into START,
// STOP, bytes and acknowledges for a byte-level target, and holds the
// EEPROM's own open-drain output on SDA.
#pragma once
#include <cstdint>

namespace pc::sim {

// What the front reports to, byte by byte.
class BusTarget {
public:
    virtual ~BusTarget() = default;
    virtual void bus_start() = 0;
    virtual void bus_stop() = 0;
    // The first byte after START; true to acknowledge it.
    virtual bool bus_select(std::uint8_t device_byte) = 0;
    // A further byte from the master; true to acknowledge it.
    virtual bool bus_receive(std::uint8_t byte) = 0;
    // The next byte to put on the bus in a read.
    virtual std::uint8_t bus_send() = 0;
};

struct BusFront {
    enum class State {
        idle,     // waits for START: not addressed, refused, or done
        receive,  // shifts a byte in from the master
        send,     // shifts a byte out to the master
    };
    State state = State::idle;
    bool scl = true, sda = true;  // the bus levels as last seen
    bool pull_sda = false;        // the EEPROM holds SDA low
    unsigned clocks = 0;          // rising SCL edges in this byte frame: 8 data bits, then the acknowledge
    std::uint8_t shift = 0;       // the byte going in or out
    bool device_byte = false;     // the byte coming in is the device byte after START
    bool acknowledged = false;    // the answer on this frame's acknowledge clock
    bool read = false;            // the device byte asked for a read
    std::uint64_t bits = 0;       // falling SCL edges inside byte frames, since the front was made
};

// The EEPROM comes onto the bus (power and connection) seeing these levels.
void front_connect(BusFront& f, bool scl, bool sda);
// SCL changes to this level, SDA being as the bus carries it.
void front_scl(BusFront& f, BusTarget& t, bool scl);
// SDA as the bus carries it changes to this level.
void front_sda(BusFront& f, BusTarget& t, bool sda);

}  // namespace pc::sim
