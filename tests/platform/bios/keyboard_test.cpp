/*
 * Checks the emulated BIOS keyboard calls, and in one closing test the video calls, against a
 * scripted PC. Each test starts with fake::boot, which sets up a fresh machine and hands over the
 * keys to be typed. Those keys are not queued at boot: a read that finds nothing waiting makes the
 * script deliver the next ones, with typed_together setting the size of a burst and pasted adding
 * text behind it. The tests then compare key codes, shift flags and bells, partly through the
 * script and partly through the global pc::machine().
 */
#include <gtest/gtest.h>

#include "platform/bios/data.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/pc/memory.h"
#include "tests/support/fake_pc.h"

namespace {

TEST(BiosKeyboard, StandardReadDropsTheEnhancedMarks)
{
    struct Case {
        std::uint16_t typed, standard;
    };
    // The mark E0 can sit in either byte. In the low byte the standard read clears it (0x48E0
    // gives 0x4800); in the high byte it becomes the main Enter's scan code (0xE00D gives 0x1C0D).
    // The last three rows carry no mark and must pass unchanged.
    const Case cases[] = {
        {0x48E0, 0x4800},  // grey Up
        {0x53E0, 0x5300},  // grey Del
        {0xE00D, 0x1C0D},  // keypad Enter
        {0x1C0D, 0x1C0D},  // Enter
        {0x1579, 0x1579},  // y
        {0x4800, 0x4800},  // keypad Up
    };
    for (const Case& c : cases) {
        // Scripted twice because a read uses the key up: the standard read takes the first copy,
        // the enhanced read the second.
        fake::boot({c.typed, c.typed});
        EXPECT_EQ(pc::keyboard_read(), c.standard) << std::hex << c.typed;
        EXPECT_EQ(pc::keyboard_read_enhanced(), c.typed) << std::hex << c.typed;
    }
}

TEST(BiosKeyboard, PeekLeavesTheKeyQueued)
{
    fake::boot({0x011B});
    EXPECT_EQ(pc::keyboard_peek(), 0u);  // nothing typed before the first wait
    // Goes straight into the queue, ahead of the scripted key. The peek shows it as 0x4800, yet
    // the enhanced read still gets 0x48E0, so peeking must translate a copy and leave the entry as
    // it is.
    pc::machine().key_queue.push_back(0x48E0);
    EXPECT_EQ(pc::keyboard_peek(), 0x4800u);
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x48E0u);
    EXPECT_EQ(pc::keyboard_read(), 0x011Bu);
}

TEST(BiosKeyboard, TypedAheadKeysBeyondFifteenAreLostWithABeep)
{
    struct Case {
        std::size_t typed, kept;
        int bells;
    };
    // Brackets the limit of fifteen: 16 keys lose one and 100 lose 85, but a burst rings one bell
    // however many are lost.
    const Case cases[] = {{14, 14, 0}, {15, 15, 0}, {16, 15, 1}, {100, 15, 1}};
    for (const Case& c : cases) {
        fake::Script& s = fake::boot();
        for (std::size_t i = 0; i < c.typed; ++i)
            s.keys.push_back(std::uint16_t(0x1E61 + i));
        // One entry with the full count makes the keys arrive as a single burst at the first wait;
        // read one by one they would never fill the buffer.
        s.typed_together = {c.typed};
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(pc::keyboard_read_enhanced(), s.keys[i]) << c.typed << " typed, key " << i;
        EXPECT_EQ(s.bells, c.bells) << c.typed << " typed";
        EXPECT_THROW(pc::keyboard_read(), fake::OutOfKeys) << c.typed << " typed: the rest are lost";
    }
}

TEST(BiosKeyboard, APasteArrivesWholeBehindTheKeysTypedBeforeIt)
{
    struct Case {
        std::size_t typed, pasted;
    };
    const Case cases[] = {{0, 1}, {0, 15}, {0, 16}, {3, 200}, {15, 100}, {0, 65536}};
    for (const Case& c : cases) {
        fake::Script& s = fake::boot();
        for (std::size_t i = 0; i < c.typed; ++i)
            s.keys.push_back(0x1071);
        s.keys.push_back(0x1C0D);  // typed after the paste
        // Holds the Enter back from the first burst. For {3, 200} the reads must give three
        // 0x1071, the 200 pasted characters, and then the Enter.
        s.typed_together = {c.typed};
        // The codes cycle through 26 values, so neighbours differ and a dropped character shows as
        // a mismatch.
        for (std::size_t i = 0; i < c.pasted; ++i)
            s.pasted.push_back(std::uint16_t(0x1E61 + i % 26));
        for (std::size_t i = 0; i < c.typed; ++i)
            ASSERT_EQ(pc::keyboard_read_enhanced(), 0x1071u) << c.typed << " typed, key " << i;
        for (std::size_t i = 0; i < c.pasted; ++i)
            ASSERT_EQ(pc::keyboard_read_enhanced(), s.pasted[i]) << c.pasted << " pasted, character " << i;
        EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1C0Du) << c.pasted << " pasted";
        EXPECT_EQ(s.bells, 0) << c.pasted << " pasted";
    }
}

TEST(BiosKeyboard, APasteBeyondTheLimitIsCutWithABeep)
{
    fake::Script& s = fake::boot({0x011B});
    s.typed_together = {0};
    s.pasted.assign(pc::paste_limit + 3, 0x1E61);
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1E61u);
    EXPECT_EQ(s.bells, 1);
    // The first read has taken one character. What is left may be divided between the two queues,
    // so the limit holds for their sum.
    EXPECT_EQ(pc::machine().key_queue.size() + pc::machine().paste_queue.size(), pc::paste_limit - 1);
}

// The flags byte reads as it was for the key last taken from the buffer,
// as a program sees it asking right after its key read.
TEST(BiosKeyboard, ShiftFlagsAreThoseOfTheKeyLastRead)
{
    // The same code comes twice with different flags, and the five keys arrive together, so the
    // flags must be kept with each queued key and cannot be worked out from its code.
    fake::Script& s = fake::boot({0x52E0, 0x52E0, 0x0F00, 0x1E61, 0x1C0D});
    s.shift_flags = {0x02, 0x00, 0x01, 0x0C};  // the Enter has none given
    s.typed_together = {5};
    EXPECT_EQ(pc::keyboard_shift_flags(), 0u) << "none before a key";
    const std::uint8_t after_each[] = {0x02, 0x00, 0x01, 0x0C, 0x00};
    for (std::size_t i = 0; i < std::size(after_each); ++i) {
        EXPECT_EQ(pc::keyboard_read_enhanced(), s.keys[i]) << "key " << i;
        EXPECT_EQ(pc::keyboard_shift_flags(), after_each[i]) << "after key " << i;
        EXPECT_EQ(pc::peekb(pc::bda::segment, pc::bda::shift_flags), after_each[i]) << "after key " << i;
    }
}

TEST(BiosKeyboard, PeekingLeavesTheFlagsOfTheKeyRead)
{
    fake::Script& s = fake::boot({0x52E0, 0x52E0});
    s.shift_flags = {0x02, 0x00};
    // Both keys are buffered before the first read. A peek that took over the waiting key's flags
    // would turn 0x02 into 0x00.
    s.typed_together = {2};
    EXPECT_EQ(pc::keyboard_read(), 0x5200u);
    EXPECT_EQ(pc::keyboard_peek(), 0x5200u);
    EXPECT_EQ(pc::keyboard_shift_flags(), 0x02u) << "the waiting key is not read yet";
    EXPECT_EQ(pc::keyboard_read(), 0x5200u);
    EXPECT_EQ(pc::keyboard_shift_flags(), 0x00u);
}

TEST(BiosKeyboard, PastedTextHasNoFlags)
{
    fake::Script& s = fake::boot({0x52E0, 0x1C0D});
    s.shift_flags = {0x02, 0x02};
    // The pasted character uses up no entry of shift_flags, so the Enter behind it still gets the
    // second 0x02.
    s.pasted = {0x1E61};
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x52E0u);
    EXPECT_EQ(pc::keyboard_shift_flags(), 0x02u);
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1E61u);
    EXPECT_EQ(pc::keyboard_shift_flags(), 0x00u);
    EXPECT_EQ(pc::keyboard_read_enhanced(), 0x1C0Du);
    EXPECT_EQ(pc::keyboard_shift_flags(), 0x02u);
}

TEST(BiosKeyboard, RunningOutOfKeysFailsTheTest)
{
    fake::Script& s = fake::boot({0x011B});
    pc::keyboard_read();
    EXPECT_THROW(pc::keyboard_read(), fake::OutOfKeys);
    // One snapshot for the wait that brought the key and one for the wait that threw.
    EXPECT_EQ(s.snapshots.size(), 2u);
}

TEST(BiosVideo, ModeSetsTheDataAreaAndBuffer)
{
    fake::boot({}, pc::Adapter::mono);
    EXPECT_EQ(pc::video_get_mode().mode, pc::mode_mono_text);
    EXPECT_EQ(pc::video_get_cursor_shape(), 0x0B0Cu);
    EXPECT_EQ(pc::video_text_buffer(), pc::machine().memory.data() + 0xB0000);
    fake::boot();
    EXPECT_EQ(pc::video_get_mode().mode, pc::mode_colour_text);
    EXPECT_EQ(pc::video_text_buffer(), pc::machine().memory.data() + 0xB8000);
    pc::video_set_cursor_position(24, 79);
    EXPECT_EQ(pc::video_cursor_row(), 24);
    EXPECT_EQ(pc::video_cursor_column(), 79);
}

}  // namespace
