/*
 * Plays an I2C master against the simulated EEPROM's bus front, edge by edge, and checks both the
 * calls that come out and the levels on the wires. Wires keeps the master's two levels and feeds
 * each change to front_scl or front_sda, and the front passes START, STOP and whole bytes on to
 * Recorder. Recorder's `answer` decides the acknowledge and its `to_send` supplies the bytes of a
 * read. Every helper leaves SCL low and counts on finding it so, which is why the tests pull SCL
 * low before their first START.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>

#include "platform/sim/bus_front.h"

namespace {

// Records what reaches the byte level: S, P, the device byte and further
// received bytes with + or - for the answer, rXX for a byte sent.
struct Recorder : pc::sim::BusTarget {
    std::string events;
    bool answer = true;
    std::deque<std::uint8_t> to_send;

    void add(const char* format, unsigned v, char tail = 0)
    {
        // The longest text is "rXX", three characters and the terminator. The S and P formats
        // convert nothing, so their v is ignored.
        char text[8];
        std::snprintf(text, sizeof text, format, v);
        if (!events.empty())
            events += ' ';
        events += text;
        if (tail)
            events += tail;
    }
    void bus_start() override { add("S", 0); }
    void bus_stop() override { add("P", 0); }
    bool bus_select(std::uint8_t b) override
    {
        add("%02X", b, answer ? '+' : '-');
        return answer;
    }
    bool bus_receive(std::uint8_t b) override
    {
        add("%02X", b, answer ? '+' : '-');
        return answer;
    }
    std::uint8_t bus_send() override
    {
        // A test must queue one byte for each byte the front will ask for, as front() on an empty
        // deque is undefined.
        std::uint8_t b = to_send.front();
        to_send.pop_front();
        add("r%02X", b);
        return b;
    }
};

// The bus as wires: the master's levels (true = released, high) wired with
// the EEPROM's output. `wave` logs SDA at every rising SCL edge, nine bits a
// group after each START, with S and P for the conditions.
struct Wires {
    pc::sim::BusFront front;
    Recorder target;
    bool scl_high = true, sda_released = true;
    std::string wave;
    int bits = 0;

    // Either side can pull the line low, and it is high only when both let go.
    bool sda() const { return sda_released && !front.pull_sda; }
    void settle()
    {
        // The level the front last saw. If it differs after the call while SCL is high, the change
        // was a condition: a fall is START, a rise STOP, and the nine-bit grouping begins anew.
        bool before = front.sda;
        pc::sim::front_sda(front, target, sda());
        if (front.scl && before != front.sda) {
            wave += front.sda ? "P" : "S";
            bits = 0;
        }
    }
    void scl(bool high)
    {
        scl_high = high;
        pc::sim::front_scl(front, target, high);
        if (high) {
            if (bits++ % 9 == 0)
                wave += ' ';
            wave += sda() ? '1' : '0';
        }
        // A clock edge can make the front take or release SDA, so the resulting level has to be
        // fed back to it.
        settle();
    }
    void sda_line(bool released)
    {
        sda_released = released;
        settle();
    }

    void start()
    {
        // SDA is released while SCL is still low. With SCL high that rise would be a STOP, and a
        // repeated START could not be made.
        sda_line(true);
        scl(true);
        sda_line(false);
        scl(false);
    }
    void stop()
    {
        // SCL must be low before SDA falls, or the fall would be a START.
        scl(false);
        sda_line(false);
        scl(true);
        sda_line(true);
        scl(false);
    }
    // Sends bit 7 first and moves SDA only while SCL is low. It gives eight clocks; the ninth
    // belongs to ack().
    void send(std::uint8_t byte)
    {
        for (int bit = 7; bit >= 0; --bit) {
            sda_line(((byte >> bit) & 1) != 0);
            scl(true);
            scl(false);
        }
    }
    // The acknowledge clock with SDA released; true when SDA was low.
    bool ack()
    {
        sda_line(true);
        scl(true);
        // Sampled before SCL falls, because that edge ends the acknowledge and frees SDA.
        bool low = !sda();
        scl(false);
        return low;
    }
    // Reads each bit before its rising edge, since the front puts it out as SCL falls. SDA must
    // already be released, as ack() and master_ack() leave it, and the ninth clock is left to the
    // caller.
    std::uint8_t get()
    {
        std::uint8_t byte = 0;
        for (int bit = 7; bit >= 0; --bit) {
            if (sda())
                byte = std::uint8_t(byte | (1 << bit));
            scl(true);
            scl(false);
        }
        return byte;
    }
    // The master's own acknowledge after a byte it received.
    void master_ack(bool more)
    {
        sda_line(!more);
        scl(true);
        scl(false);
        // Released again so that the EEPROM alone decides the level of the next bit.
        sda_line(true);
    }
};

TEST(SimBus, ByteWriteTransfer)
{
    Wires w;
    w.scl(false);
    w.start();
    w.send(0xA0);
    EXPECT_TRUE(w.ack());
    w.send(0x30);
    EXPECT_TRUE(w.ack());
    w.send(0x5A);
    EXPECT_TRUE(w.ack());
    w.stop();
    EXPECT_EQ(w.target.events, "S A0+ 30+ 5A+ P");
    EXPECT_EQ(w.wave, " 1S 101000000 001100000 010110100 0P");
    // Three bytes of nine clocks; the pulses that carry START and STOP are not counted.
    EXPECT_EQ(w.front.bits, 27u);
}

TEST(SimBus, AcknowledgeHoldsSdaFromTheEighthToTheNinthFallingEdge)
{
    Wires w;
    w.scl(false);
    w.start();
    // Written out instead of calling send(), to look at the pull between the two edges of each
    // clock.
    for (int bit = 7; bit >= 0; --bit) {
        w.sda_line(((0xA0 >> bit) & 1) != 0);
        w.scl(true);
        EXPECT_FALSE(w.front.pull_sda) << "bit " << bit;
        w.scl(false);
    }
    EXPECT_TRUE(w.front.pull_sda) << "acknowledge driven as SCL falls after bit 0";
    w.sda_line(true);
    w.scl(true);
    EXPECT_TRUE(w.front.pull_sda);
    w.scl(false);
    EXPECT_FALSE(w.front.pull_sda) << "released after the acknowledge clock";
}

TEST(SimBus, RefusedDeviceByteLeavesTheRestUnheardUntilStart)
{
    Wires w;
    w.target.answer = false;
    w.scl(false);
    w.start();
    w.send(0xA0);
    EXPECT_FALSE(w.ack());
    w.send(0x30);
    w.ack();
    // The target would now accept anything, so it takes the new START to get the front listening
    // again.
    w.target.answer = true;
    w.start();
    w.send(0xA2);
    EXPECT_TRUE(w.ack());
    w.stop();
    EXPECT_EQ(w.target.events, "S A0- S A2+ P");
}

TEST(SimBus, RandomReadEndedByStop)
{
    // the writer's read: the STOP right after the byte doubles as its ninth clock
    Wires w;
    w.target.to_send = {0xC3};
    w.scl(false);
    w.start();
    w.send(0xA6);
    ASSERT_TRUE(w.ack());
    w.send(0xD8);
    ASSERT_TRUE(w.ack());
    w.start();
    w.send(0xA7);
    ASSERT_TRUE(w.ack());
    EXPECT_EQ(w.get(), 0xC3);
    // SDA is low in the ninth clock, which alone would ask for more, but it rises before SCL
    // falls. The front therefore hears P and never reaches for a second byte, which `to_send` does
    // not have.
    w.stop();
    EXPECT_EQ(w.target.events, "S A6+ D8+ S A7+ rC3 P");
    EXPECT_EQ(w.wave, " 1S 101001100 110110000 1S 101001110 110000110P");
    EXPECT_EQ(w.front.state, pc::sim::BusFront::State::idle);
}

TEST(SimBus, MasterAcknowledgeAsksForTheNextByte)
{
    Wires w;
    w.target.to_send = {0x81, 0x7E};
    w.scl(false);
    w.start();
    w.send(0xA1);
    ASSERT_TRUE(w.ack());
    EXPECT_EQ(w.get(), 0x81);
    w.master_ack(true);
    EXPECT_EQ(w.get(), 0x7E);
    w.master_ack(false);
    EXPECT_FALSE(w.front.pull_sda) << "after a refused byte the EEPROM lets SDA go";
    w.send(0x00);  // clocks nobody listens to
    w.stop();
    EXPECT_EQ(w.target.events, "S A1+ r81 r7E P");
}

TEST(SimBus, SdaChangesWhileSclIsLowAreNoConditions)
{
    Wires w;
    w.scl(false);
    for (int i = 0; i < 3; ++i) {
        w.sda_line(false);
        w.sda_line(true);
    }
    EXPECT_EQ(w.target.events, "");
    // The same two SDA changes as in the loop, now with SCL high, are a START and a STOP.
    w.scl(true);
    w.sda_line(false);
    w.sda_line(true);
    EXPECT_EQ(w.target.events, "S P");
}

TEST(SimBus, ConnectingMidwayStartsIdle)
{
    Wires w;
    w.scl(false);
    w.start();
    for (int bit = 0; bit < 4; ++bit) {  // half a device byte
        w.sda_line(bit % 2 == 0);
        w.scl(true);
        w.scl(false);
    }
    // Forgets the four bits and the START before them, so the complete device byte that follows
    // gets no acknowledge and no event.
    pc::sim::front_connect(w.front, w.scl_high, w.sda());
    w.send(0xA0);
    EXPECT_FALSE(w.ack());
    EXPECT_EQ(w.target.events, "S");
}

}  // namespace
