/*
 * Checks how mouse events reach a program through the emulated BIOS calls. The script pairs each
 * event with the index of the key whose wait it comes before, which fixes the order of clicks and
 * keys. pc::wait_for_key_or_mouse blocks until one of the machine's two queues holds something,
 * and pc::mouse_take_event then takes the oldest event or returns false. A wait for a key alone
 * throws away the events that were due before that key.
 */
#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "tests/support/fake_pc.h"

namespace {

using Kind = pc::MouseEvent::Kind;

// A time_ms of 0 counts as not set: the event is then stamped with the virtual time when it is
// delivered.
pc::MouseEvent press(std::uint8_t row, std::uint8_t column, std::uint64_t time_ms = 0)
{
    pc::MouseEvent e;
    e.kind = Kind::press;
    e.row = row;
    e.column = column;
    e.time_ms = time_ms;
    return e;
}

pc::MouseEvent wheel(std::int8_t step)
{
    pc::MouseEvent e;
    e.kind = Kind::wheel;
    e.wheel = step;
    return e;
}

TEST(BiosMouse, ResetSaysWhetherTheConsoleHasAMouse)
{
    fake::boot();
    EXPECT_FALSE(pc::mouse_reset());
    pc::machine().mouse_present = true;
    EXPECT_TRUE(pc::mouse_reset());
    fake::boot();
    EXPECT_FALSE(pc::mouse_reset()) << "a fresh machine has none";
}

TEST(BiosMouse, EventsComeInOrderAtTheWaitBeforeTheirKey)
{
    fake::Script& s = fake::boot({0x1E61, 0x1C0D});
    s.mouse = {{0, press(3, 7, 1234)}, {0, press(24, 79)}, {1, wheel(1)}};
    // Moves the virtual clock on by 5 ms at each blocking wait. Events from the first wait are
    // therefore stamped 5, and the wheel step from the third is stamped 15.
    s.before_key = [&s](std::size_t) { s.now_ns += 5'000'000; };
    pc::MouseEvent e;
    EXPECT_FALSE(pc::mouse_take_event(e)) << "nothing before the first wait";

    pc::wait_for_key_or_mouse();
    EXPECT_TRUE(pc::machine().key_queue.empty()) << "the events come on their own";
    ASSERT_TRUE(pc::mouse_take_event(e));
    EXPECT_EQ(e.row, 3);
    EXPECT_EQ(e.column, 7);
    EXPECT_EQ(e.time_ms, 1234u) << "a time the test set is kept";
    ASSERT_TRUE(pc::mouse_take_event(e));
    EXPECT_EQ(e.row, 24);
    EXPECT_EQ(e.column, 79);
    EXPECT_EQ(e.time_ms, 5u) << "stamped with the virtual time";
    EXPECT_FALSE(pc::mouse_take_event(e));

    pc::wait_for_key_or_mouse();
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1E61u);
    EXPECT_FALSE(pc::mouse_take_event(e)) << "the wheel waits for the second key's wait";
    pc::wait_for_key_or_mouse();
    ASSERT_TRUE(pc::mouse_take_event(e));
    EXPECT_EQ(e.kind, Kind::wheel);
    EXPECT_EQ(e.wheel, 1);
    EXPECT_EQ(e.time_ms, 15u);
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1C0Du);
    // Three of the four are the explicit waits. The fourth is the last keyboard read, which found
    // the key queue empty because the third wait had brought the wheel step alone.
    EXPECT_EQ(s.snapshots.size(), 4u) << "every blocking wait shows the screen";
}

TEST(BiosMouse, AWaitReturnsAtOnceWhenSomethingIsThere)
{
    fake::Script& s = fake::boot({0x1E61});
    pc::machine().key_queue.push_back(0x011B);
    pc::wait_for_key_or_mouse();
    // A blocking wait would have taken a snapshot, so zero shows that the queued key was enough.
    EXPECT_EQ(s.snapshots.size(), 0u);
    pc::machine().key_queue.clear();
    pc::machine().mouse_queue.push_back(press(1, 1));
    pc::wait_for_key_or_mouse();
    EXPECT_EQ(s.snapshots.size(), 0u);
}

TEST(BiosMouse, EventsAfterTheLastKeyComeAtTheNextWaitThenTheScriptEnds)
{
    fake::Script& s = fake::boot({0x1E61});
    // The one key has index 0, so 1 and 5 both lie behind the last key. They arrive together at
    // the next wait, whatever the gap between them.
    s.mouse = {{1, press(2, 2)}, {5, press(4, 4)}};
    pc::wait_for_key_or_mouse();
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1E61u);
    pc::wait_for_key_or_mouse();
    pc::MouseEvent e;
    ASSERT_TRUE(pc::mouse_take_event(e));
    EXPECT_EQ(e.row, 2);
    ASSERT_TRUE(pc::mouse_take_event(e));
    EXPECT_EQ(e.row, 4);
    EXPECT_THROW(pc::wait_for_key_or_mouse(), fake::OutOfKeys);
}

TEST(BiosMouse, AWaitForAKeyAloneDropsTheClicks)
{
    fake::Script& s = fake::boot({0x1E61, 0x1C0D});
    s.mouse = {{0, press(2, 2)}, {1, press(3, 3)}};
    EXPECT_EQ(pc::keyboard_read(), 0x1E61u);
    pc::MouseEvent e;
    EXPECT_FALSE(pc::mouse_take_event(e));
    pc::wait_for_key_or_mouse();
    ASSERT_TRUE(pc::mouse_take_event(e)) << "a later mouse wait has its own";
    EXPECT_EQ(e.row, 3);
}

TEST(BiosMouse, EventsBeyondTheLimitAreLost)
{
    for (const std::size_t clicked : {pc::mouse_queue_limit - 1, pc::mouse_queue_limit, pc::mouse_queue_limit + 1}) {
        fake::Script& s = fake::boot({0x1E61});
        // The rows repeat 0 to 24, so a row tells which event was taken. With one click too many,
        // dropping the oldest instead of the newest would make the first row 1.
        for (std::size_t i = 0; i < clicked; ++i)
            s.mouse.push_back({0, press(std::uint8_t(i % 25), std::uint8_t(i % 80))});
        pc::wait_for_key_or_mouse();
        std::size_t taken = 0;
        pc::MouseEvent e;
        while (pc::mouse_take_event(e)) {
            EXPECT_EQ(e.row, taken % 25) << clicked << " clicked: the oldest are kept";
            ++taken;
        }
        EXPECT_EQ(taken, std::min(clicked, pc::mouse_queue_limit)) << clicked << " clicked";
        EXPECT_EQ(s.bells, 0);
    }
}

}  // namespace
