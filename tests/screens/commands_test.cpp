/*
 * Runs the radio commands behind the menu, from the user's question to the last wait of the
 * control lines, against a simulated radio. A test fills the global channel table and the radio's
 * memory, runs a command, and compares both with the screens, the bus events and the recorded
 * waits. The waits matter because they show whether the port was used and whether the radio was
 * restarted. There are two sources of keys: script.keys answers panels and questions, while the
 * machine's key_queue holds keys typed while the radio is busy. The PC is started before the radio
 * is made, and a test that loops starts both anew for each case.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "platform/pc/machine.h"
#include "platform/parport/ppdev.h"
#include "tests/support/temp_dir.h"
#include "radio/block.h"
#include "radio/info_block.h"
#include "radio/radio_commands.h"
#include "screens/radio_menu.h"
#include "screens/screen_report.h"
#include "tests/radio/channel_rows.h"
#include "tests/radio/radio_fixture.h"
#include "tests/tui/mouse_fixture.h"
#include "tui/dialog.h"

namespace {

using radio_test::count_of;
using radio_test::worked_example;

const std::string not_responding = "The Unit is Not Responding";
constexpr std::uint16_t any_key = 0x1E61;  // a

// poke takes a braced list, so the eight bytes are written out one by one.
void poke_block(fake::RadioWriter& radio, int channel, const std::array<std::uint8_t, 8>& b)
{
    radio.poke(calc_addr(channel), {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]});
}

std::vector<std::uint8_t> block_at(const fake::RadioWriter& radio, int channel)
{
    return radio.bytes(calc_addr(channel), 8);
}

std::vector<std::uint8_t> bytes(const std::array<std::uint8_t, 8>& b)
{
    return {b.begin(), b.end()};
}

// Looks for text anywhere in row y; the column does not matter.
bool shows(const fake::Snapshot& s, int y, const std::string& text)
{
    return s.row(y).find(text) != std::string::npos;
}

// Progress on screen: cells of the bar holding B0h, and the percentage.
int bar_cells(const fake::Snapshot& s)
{
    int n = 0;
    // The bar runs over columns 22 to 55, so a full one has 34 cells.
    for (int x = 22; x <= 55; ++x)
        n += s.ch(12, x) == 0xB0;
    return n;
}

std::string percentage(const fake::Snapshot& s)
{
    return s.row(11).substr(51, 4);
}

// The last screen shown while the status line read text.
const fake::Snapshot* last_showing(const fake::Script& s, const std::string& text)
{
    const fake::Snapshot* found = nullptr;
    for (const fake::Snapshot& p : s.presents)
        if (shows(p, 9, text))
            found = &p;
    return found;
}

// The bar and the percentage of the last screen that showed text.
void expect_progress(const fake::Script& s, const std::string& text, int cells, const std::string& percent)
{
    const fake::Snapshot* p = last_showing(s, text);
    // This ends only the helper; the calling test goes on.
    ASSERT_NE(p, nullptr) << text;
    EXPECT_EQ(bar_cells(*p), cells) << text;
    EXPECT_EQ(percentage(*p), percent) << text;
}

// Waits of the control lines: any at all means the port was used.
int line_waits(const fake::Script& s)
{
    int n = 0;
    // The 1 ms waits of polling are left out, so they do not count as a line switched.
    for (unsigned ms : s.sleeps)
        n += ms == 100 || ms == 1000 || ms == 3000 || ms == 5000;
    return n;
}

// A restart shows as the final three waits, 100, 1000 and 3000 ms. The size is tested first
// because end() - 3 needs three entries.
bool restarted(const fake::Script& s)
{
    const std::vector<unsigned> tail = {100, 1000, 3000};
    return s.sleeps.size() >= 3 && std::equal(tail.begin(), tail.end(), s.sleeps.end() - 3);
}

// The Radio menu's Write as these tests run it: no backup first.
void write_without_backup()
{
    screen_write_all(false);
}

// The PC is started as the member is made, before SetUp clears the table and before a test makes
// its radio.
struct Commands : ::testing::Test {
    fake::Script& script = radio_test::start_pc();
    void SetUp() override { new_channel_list(); }
};

TEST_F(Commands, WorkedExamplesGoIntoTheRadioAndComeBack)
{
    fake::RadioWriter radio{1};
    // Bytes 3 to 5 and 8 to 15 get recognisable values that must come through unchanged, since the
    // write-back may alter only the other bytes of the block.
    radio.poke(3, {0x31, 0x32, 0x33});
    radio.poke(8, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87});
    // Channel 4 is blank in the table. Filling it with FFh first makes the zeros found later proof
    // that a blank row is written too, not skipped.
    poke_block(radio, 4, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    for (int i = 0; i < 4; ++i)
        radio_test::set_row(i, worked_example(i, i).row);
    lcd_display = 2;
    write_protect = 1;

    write_without_backup();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(block_at(radio, i), bytes(worked_example(i, i).block)) << i;
    EXPECT_EQ(block_at(radio, 4), std::vector<std::uint8_t>(8, 0)) << "a blank row";
    EXPECT_EQ(radio.bytes(0, 16), (std::vector<std::uint8_t>{0xA5, 0x5A, 0x00, 0x31, 0x32, 0x33, 0x01, 0x99, 0x80, 0x81,
                                                             0x82, 0x83, 0x84, 0x85, 0x86, 0x87}));
    EXPECT_TRUE(restarted(script));
    EXPECT_EQ(script.snapshots.size(), 0u) << "no message, no question";

    // Table and options are cleared, so what is found afterwards can only have come from the
    // radio.
    new_channel_list();
    lcd_display = write_protect = 0;
    screen_read_all();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(channel_list[i], worked_example(i, i).row);
    for (int i = 4; i < channel_count; ++i)
        ASSERT_EQ(channel_list[i], radio_test::blank_row(i)) << i;
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(lcd_display, 2);
    EXPECT_EQ(write_protect, 1);
    EXPECT_EQ(fake::text(7, 69, 9), "Frequency") << "STATUS box redrawn";
    EXPECT_EQ(fake::text(8, 65, 3), "Yes");
    EXPECT_EQ(script.snapshots.size(), 0u);
}

// Row 120 does not fit a radio of 50 channels. Row 0 would fit, but the whole table is checked
// before the first write, so the image stays as it was.
TEST_F(Commands, ChannelBeyondCapacityShowsTheWarningAndWritesNothing)
{
    script.keys = {any_key};
    fake::RadioWriter radio{1, 50};
    radio_test::set_row(0, worked_example(0, 0).row);
    radio_test::set_row(120, worked_example(1, 120).row);
    const std::vector<std::uint8_t> before = radio.image();

    write_without_backup();
    EXPECT_EQ(radio.image(), before) << "not even the block";
    EXPECT_FALSE(restarted(script));
    ASSERT_EQ(script.snapshots.size(), 1u);
    const fake::Snapshot& w = script.snapshots[0];
    EXPECT_EQ(w.row(3).substr(37, 5), "ERROR");  // centred on the top frame line
    EXPECT_EQ(w.row(4).substr(12, 56), "You are attempting to program a channel that exceeds the");
    EXPECT_EQ(w.row(9).substr(12, 54), "channel capacity listing in the RADIO INFORMATION box.");
    EXPECT_EQ(w.row(12).substr(12, 15), "Electronics at:");
    EXPECT_EQ(w.row(14).substr(27, 23), "Kavrel Electronics Ltd.");
    EXPECT_EQ(w.row(19).substr(26, 27), "<Press ANY key to continue>");
    // The panel covers rows 3 to 20 and columns 10 to 69; the shadow tested below lies on the row
    // beneath it.
    for (int y = 3; y <= 20; ++y)
        for (int x = 10; x <= 69; ++x)
            ASSERT_EQ(w.attr(y, x), color_data.error_color) << y << "," << x;
    EXPECT_EQ(w.ch(3, 10), 0xC9) << "double frame";
    EXPECT_EQ(w.attr(21, 12), color_data.shadow_color);
}

TEST_F(Commands, TenChannelRadioGetsItsTenBlocksAndRestarts)
{
    // Even rows are in use and odd ones blank. Channel 1 starts as FFh and must become zeros;
    // channel 10 lies just past the end of this radio and must keep its FFh.
    fake::RadioWriter radio{1, 10};
    for (int i = 0; i < 10; i += 2)
        radio_test::set_row(i, worked_example(i % 4, i).row);
    poke_block(radio, 10, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    poke_block(radio, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    script.record_presents = true;

    write_without_backup();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(block_at(radio, i), i % 2 ? std::vector<std::uint8_t>(8, 0) : bytes(worked_example(i % 4, i).block))
            << i;
    EXPECT_EQ(block_at(radio, 10), std::vector<std::uint8_t>(8, 0xFF)) << "beyond the radio";
    EXPECT_TRUE(restarted(script));

    // The last screen naming channel 001 is from its own write, when only channel 000 is complete.
    // One of ten is 10%, and 34 * 10 / 100 = 3.4 gives 3 cells.
    expect_progress(script, "     Writing Channel 001 ...     ", 3, " 10%");
    expect_progress(script, "       Resetting Radio ...       ", 34, "100%");
}

TEST_F(Commands, ReadingAFullRadioFillsEveryRow)
{
    fake::RadioWriter radio{1};
    for (int i = 0; i < channel_count; ++i)
        poke_block(radio, i, worked_example(i % 4, i).block);
    script.record_presents = true;

    screen_read_all();
    for (int i = 0; i < channel_count; ++i)
        ASSERT_EQ(channel_list[i], worked_example(i % 4, i).row) << i;
    // Nothing replaces the last channel's text after a read, so here it is seen with the finished
    // bar.
    expect_progress(script, "     Reading Channel 199 ...     ", 34, "100%");
}

// The first recorded screen comes from the wait before any transfer, so it shows the dialog with
// an empty bar. Afterwards the covered area and the cursor shape must be as they were.
TEST_F(Commands, ProgressDialogBeforeTheFirstChannel)
{
    fake::RadioWriter radio{1};
    script.record_presents = true;
    const fake::Snapshot before = fake::snapshot_now();
    screen_read_all();
    ASSERT_FALSE(script.presents.empty());
    const fake::Snapshot& p = script.presents[0];  // the wait of init
    EXPECT_EQ(p.row(8).substr(37, 4), "READ");
    EXPECT_EQ(p.row(9).substr(23, 31), "Initialization and Power Up ...");
    EXPECT_EQ(p.row(11).substr(23, 17), "Channels Complete");
    EXPECT_EQ(percentage(p), "  0%");
    for (int x = 22; x <= 55; ++x) {
        EXPECT_EQ(p.ch(12, x), ' ');
        EXPECT_EQ(p.attr(12, x), color_data.menu_highlight_color);
    }
    EXPECT_EQ(p.cursor_shape, 0x2000);
    const fake::Snapshot after = fake::snapshot_now();
    for (int y = 8; y <= 14; ++y)
        EXPECT_EQ(after.row(y).substr(20, 40), before.row(y).substr(20, 40)) << "the dialog gone";
    EXPECT_EQ(after.cursor_shape, before.cursor_shape);
}

// The stop is looked for between channels, so channel 0 is finished and kept, while channel 1
// stays blank although the radio holds data for it. The options are not taken over from a read
// that was stopped.
TEST_F(Commands, KeyAbandonsTheReadAfterTheCurrentChannel)
{
    fake::RadioWriter radio{1, 10};
    poke_block(radio, 0, worked_example(0, 0).block);
    poke_block(radio, 1, worked_example(1, 1).block);
    radio.poke(1, {0x5A, 0x96});
    lcd_display = write_protect = 2;
    // This key is already waiting when the read begins and stops it; the one in script.keys closes
    // the panel afterwards.
    pc::machine().key_queue.push_back(any_key);
    script.keys = {any_key};  // the panel that says so
    script.record_presents = true;

    screen_read_all();
    EXPECT_EQ(channel_list[0], worked_example(0, 0).row);
    EXPECT_EQ(channel_list[1], radio_test::blank_row(1));
    EXPECT_EQ(is_saved, 1) << "as the clearing left it";
    EXPECT_EQ(lcd_display, 2) << "options unchanged";
    EXPECT_EQ(write_protect, 2);
    EXPECT_TRUE(pc::machine().key_queue.empty()) << "key consumed";
    expect_progress(script, "     Reading Channel 000 ...     ", 3, " 10%");  // the wait of xwr_off
}

// Row 1 is in use in the table, so the zeros found in the radio show that it was not written. A
// stopped write leaves out the restart.
TEST_F(Commands, KeyStopsTheWriteAfterTheCurrentChannelWithoutRestart)
{
    fake::RadioWriter radio{1};
    radio_test::set_row(0, worked_example(0, 0).row);
    radio_test::set_row(1, worked_example(1, 1).row);
    pc::machine().key_queue.push_back(any_key);
    script.keys = {any_key};  // the panel that says so

    write_without_backup();
    EXPECT_EQ(block_at(radio, 0), bytes(worked_example(0, 0).block));
    EXPECT_EQ(block_at(radio, 1), std::vector<std::uint8_t>(8, 0));
    EXPECT_FALSE(restarted(script));
    EXPECT_TRUE(pc::machine().key_queue.empty());
}

// The screen's report, but the user asks to stop at the n-th look between
// channels (from 1) instead of with a key.
struct StopAt : ScreenReport {
    int looks_left;
    explicit StopAt(int n) : ScreenReport(false), looks_left(n) {}
    // Only the look that brings the count to 0 asks for the stop; later ones go below 0 and answer
    // no. With n = 6 five looks pass and the sixth stops, after channels 0 to 5.
    int stop_asked() override { return --looks_left == 0; }
};

// A stopped command says how far it got once its dialog is gone and the
// radio let go: the key that closes the panel is the only key waited for.
TEST_F(Commands, AStoppedCommandSaysHowFarItGot)
{
    struct Case {
        const char* name;
        void (*command)(RadioReport& report);
        int stop_at;  // the look between channels that stops it
        const char* message;
    };
    // The lambda captures nothing, so it converts to the plain pointer in Case and fixes the write
    // cycle. The :: reaches the global function behind the local name.
    const auto write_all = [](RadioReport& report) { ::write_all(report, WriteCycle::byte); };
    const Case cases[] = {
        {"write, first", write_all, 1, "Write Stopped; Channels 000 To 000 Written"},
        {"write, sixth", write_all, 6, "Write Stopped; Channels 000 To 005 Written"},
        {"write, last but one", write_all, 9, "Write Stopped; Channels 000 To 008 Written"},
        {"read, first", read_all, 1, "Read Stopped; Channels 000 To 000 Read Into The Table"},
        {"read, sixth", read_all, 6, "Read Stopped; Channels 000 To 005 Read Into The Table"},
    };
    for (const Case& c : cases) {
        fake::Script& s = radio_test::start_pc({any_key});
        new_channel_list();
        fake::RadioWriter radio{1, 10};
        // The radio is filled while the table stays blank. A write therefore turns examples into
        // zeros, and a read turns blank rows into examples, so both show exactly where they
        // stopped.
        for (int i = 0; i < 10; ++i)
            poke_block(radio, i, worked_example(i % 4, i).block);
        const std::vector<std::uint8_t> before = radio.image();
        StopAt stop(c.stop_at);
        const fake::Snapshot screen = fake::snapshot_now();
        std::size_t waits_before_panel = 0;
        // Notes how many waits had passed when the panel began to wait for its key. If the count
        // is the same at the end, no line was switched after the panel.
        s.before_key = [&](std::size_t) { waits_before_panel = s.sleeps.size(); };

        c.command(stop);
        ASSERT_EQ(s.snapshots.size(), 1u) << c.name;
        const fake::Snapshot& panel = s.snapshots[0];
        EXPECT_TRUE(shows(panel, 10, c.message)) << c.name << ": " << panel.row(10);
        EXPECT_TRUE(shows(panel, 11, "<Press ANY key to continue>")) << c.name;
        // Row 14 belongs to the progress dialog but not to the panel, so it shows the old screen
        // only when the dialog was closed first.
        EXPECT_EQ(panel.row(14).substr(20, 38), screen.row(14).substr(20, 38)) << c.name << ": the dialog is gone";
        EXPECT_GT(line_waits(s), 0) << c.name;
        EXPECT_EQ(waits_before_panel, s.sleeps.size()) << c.name << ": XWR off before the panel";
        EXPECT_FALSE(restarted(s)) << c.name;
        // Looks come after each channel, so a stop at look 6 means six channels done, 0 to 5, and
        // channel 6 is the first one left alone.
        const int done = c.stop_at;  // channels done
        if (c.command == read_all) {
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(channel_list[i], i < done ? worked_example(i % 4, i).row : radio_test::blank_row(i))
                    << c.name << " " << i;
        } else {
            EXPECT_EQ(block_at(radio, done - 1), std::vector<std::uint8_t>(8, 0)) << c.name << ": the last one written";
            EXPECT_EQ(block_at(radio, done),
                      std::vector<std::uint8_t>(before.begin() + calc_addr(done), before.begin() + calc_addr(done) + 8))
                << c.name << ": the first one not written";
        }
    }
}

// A user who presses a key twice to stop still sees the panel: keys typed
// ahead of it are dropped, and only a key pressed at the panel closes it.
TEST_F(Commands, KeysTypedAfterTheStopDoNotCloseThePanel)
{
    fake::RadioWriter radio{1, 10};
    // The first key stops the write and the other two are the surplus. Had either closed the
    // panel, Enter would not have been taken and script.next would be 0.
    for (int i = 0; i < 3; ++i)
        pc::machine().key_queue.push_back(any_key);
    script.keys = {key_enter};

    write_without_backup();
    EXPECT_EQ(script.next, 1u);
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_TRUE(shows(script.snapshots[0], 10, "Write Stopped; Channels 000 To 000 Written"));
    EXPECT_TRUE(pc::machine().key_queue.empty());
}

// A click while the radio is busy (on the menu bar, say) never acts on the
// main window once the command is over.
TEST_F(Commands, ClicksDuringACommandAreDroppedWhenItEnds)
{
    mouse_test::plug_in();
    fake::RadioWriter radio{1, 10};
    radio_test::set_row(0, worked_example(0, 0).row);
    int stops = 0;
    // Runs at each STOP on the bus and queues one click at the fortieth, while the write is under
    // way.
    radio.at_stop = [&stops] {
        if (++stops == 40)
            pc::machine().mouse_queue.push_back(mouse_test::press(0, 3));
    };
    write_without_backup();
    // Without forty STOPs the click would never have been queued, and the empty queue below would
    // prove nothing.
    EXPECT_GE(stops, 40);
    EXPECT_TRUE(pc::machine().mouse_queue.empty());
    EXPECT_EQ(block_at(radio, 0), bytes(worked_example(0, 0).block)) << "the click stopped nothing";
}

// The information block is tried twice and then given up. The table must survive, so a read may
// clear it only after the radio has answered.
TEST_F(Commands, NoRadioIsNotRespondingForEveryCommand)
{
    struct Case {
        const char* name;
        void (*command)();
    };
    const Case cases[] = {{"read", screen_read_all}, {"write", write_without_backup}, {"power", information}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::Script& s = radio_test::start_pc({any_key});
        new_channel_list();
        radio_test::set_row(0, worked_example(0, 0).row);
        fake::RadioWriter radio{1};
        radio.no_radio();
        const std::vector<std::uint8_t> image = radio.image();

        c.command();
        ASSERT_EQ(s.snapshots.size(), 1u) << "one message, no button";
        EXPECT_TRUE(shows(s.snapshots[0], 10, not_responding));
        EXPECT_EQ(radio_test::info_block_reads(radio.bus_events()), 2) << "no third read";
        EXPECT_EQ(channel_list[0], worked_example(0, 0).row);
        EXPECT_EQ(is_saved, 1);
        EXPECT_EQ(radio.image(), image);
        EXPECT_EQ(s.sleeps.back(), 100u) << "xwr_off ends it";
    }
}

// The first byte sent is spoilt only once, so the second read of the block succeeds and the user
// sees no message.
TEST_F(Commands, WrongCheckByteThenAGoodOneStillReads)
{
    fake::RadioWriter radio{1};
    poke_block(radio, 0, worked_example(2, 0).block);
    radio.corrupt_sent(1);
    screen_read_all();
    EXPECT_EQ(channel_list[0], worked_example(2, 0).row);
    EXPECT_EQ(radio_test::info_block_reads(radio.bus_events()), 2);
    EXPECT_EQ(script.snapshots.size(), 0u);
}

// Channels 0 to 2 are valid and come first, yet they do not stay: one bad block empties the table,
// which then counts as unsaved.
TEST_F(Commands, InvalidBlockDuringAReadBlanksTheWholeTable)
{
    script.keys = {any_key};
    fake::RadioWriter radio{1};
    for (int i = 0; i < 3; ++i)
        poke_block(radio, i, worked_example(i, i).block);
    std::array<std::uint8_t, 8> bad = worked_example(3, 3).block;
    bad[6] = 0x09;  // ctcss 2
    poke_block(radio, 3, bad);
    lcd_display = 1;

    screen_read_all();
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_TRUE(shows(script.snapshots[0], 10, "Invalid Data; Channel 3"));
    EXPECT_EQ(is_blank_channel_list(), 1);
    EXPECT_EQ(is_saved, 0);
    EXPECT_EQ(lcd_display, 2) << "the options still come from the block";
}

TEST_F(Commands, FailedChannelWriteStopsWithoutRestart)
{
    script.keys = {any_key};
    fake::RadioWriter radio{1};
    for (int i = 0; i < 4; ++i)
        radio_test::set_row(i, worked_example(i, i).row);
    // Received before channel 2: 49 in reading the block (a device byte,
    // then three a byte), 96 in writing it back (six a byte with the
    // read-back) and 48 for each of channels 0 and 1. Both attempts at
    // channel 2 lose their first device byte.
    radio.refuse_received(49 + 96 + 2 * 48 + 1);
    // The sums are 242 and 243. A refused device byte ends its attempt at once, so the very next
    // byte received is already the first of the second attempt.
    radio.refuse_received(49 + 96 + 2 * 48 + 2);

    write_without_backup();
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_TRUE(shows(script.snapshots[0], 10, "Write Operation Failed; Channel 2"));
    EXPECT_EQ(block_at(radio, 1), bytes(worked_example(1, 1).block));
    EXPECT_EQ(block_at(radio, 2), std::vector<std::uint8_t>(8, 0));
    EXPECT_EQ(block_at(radio, 3), std::vector<std::uint8_t>(8, 0)) << "stopped";
    EXPECT_FALSE(restarted(script));
}

// The block is written back before the channels, and a failure there must end the command while
// channel 0 still holds its zeros.
TEST_F(Commands, FailedBlockWriteBackWritesNoChannel)
{
    script.keys = {any_key};
    fake::RadioWriter radio{1};
    radio_test::set_row(0, worked_example(0, 0).row);
    // 49 bytes received in reading the block; then both write-backs lose their first.
    radio.refuse_received(50);
    radio.refuse_received(51);

    write_without_backup();
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_TRUE(shows(script.snapshots[0], 10, "Information Block Write Failed"));
    EXPECT_EQ(block_at(radio, 0), std::vector<std::uint8_t>(8, 0));
    EXPECT_FALSE(restarted(script));
}

TEST_F(Commands, PortThatIsNotFittedIsNotTouched)
{
    for (void (*command)() : {screen_read_all, write_without_backup, information}) {
        fake::Script& s = radio_test::start_pc({any_key});
        fake::RadioWriter radio{1};
        new_channel_list();
        // This comes after start_pc, which selects port 1; the simulated writer stays on LPT1 and
        // must see nothing.
        printer_port = 2;
        command();
        ASSERT_EQ(s.snapshots.size(), 1u);
        EXPECT_TRUE(shows(s.snapshots[0], 10, "LPT2 Is Not Installed"));
        EXPECT_EQ(line_waits(s), 0) << "no line switched";
        EXPECT_EQ(pc::inportb(radio.base()), 0) << "LPT1 left alone";
        EXPECT_EQ(radio.bus_events(), "");
    }
}

TEST_F(Commands, RealPortThatCannotBeOpenedIsNamed)
{
    script.keys = {any_key};
    fake::TempDir dir;
    // Nothing has created this file in the new folder, so opening it fails. The port replaces
    // LPT1, and the message must carry the device's name.
    const std::string device = dir.path() + "/parport9";
    pc::install_printer_port(1, 0x0378, std::make_unique<pc::PpdevPort>(device));
    write_without_backup();
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_TRUE(shows(script.snapshots[0], 10, "parport9")) << script.snapshots[0].row(10);
    EXPECT_EQ(line_waits(script), 0);
}

// The radio goes silent 1, 4 or 8 bits into a byte, so neither a half-sent byte nor the wait for
// its acknowledgement may hang the command. The sum is 1 + 64 + 112 + 7 + 1 = 185 whole bytes,
// which puts the loss in the address byte of channel 0's second write.
TEST_F(Commands, RadioLostInTheMiddleOfAByteEndsTheCommand)
{
    for (std::uint64_t bits : {1u, 4u, 8u}) {
        SCOPED_TRACE(bits);
        fake::Script& s = radio_test::start_pc({any_key});
        new_channel_list();
        radio_test::set_row(0, worked_example(0, 0).row);
        fake::RadioWriter radio{1};
        // Byte frames on the bus: the block read (the preliminary one and
        // four a byte), its write-back (seven a byte with the read-back),
        // channel 0's first byte, then the device byte of its second.
        radio.disconnect_after(1 + 16 * 4 + 16 * 7 + 7 + 1, bits);
        write_without_backup();
        ASSERT_EQ(s.snapshots.size(), 1u);
        EXPECT_TRUE(shows(s.snapshots[0], 10, "Write Operation Failed; Channel 0"));
        EXPECT_FALSE(restarted(s));
    }
}

// A file that is too short, too long or the right size with wrong content must be refused by all
// three commands before any line is switched, and must be left exactly as it was.
TEST_F(Commands, BadImageIsReportedAndKept)
{
    struct Case {
        const char* name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"truncated", std::string(100, '\xA5'), "Has 100 Bytes, Not 2048"},
        {"oversized", std::string(4096, '\xA5'), "Has 4096 Bytes, Not 2048"},
        {"corrupted", std::string(2048, '\x00'), "Is Corrupt"},
    };
    for (const Case& c : cases) {
        for (void (*command)() : {screen_read_all, write_without_backup, information}) {
            SCOPED_TRACE(c.name);
            fake::Script& s = radio_test::start_pc({any_key});
            new_channel_list();
            radio_test::set_row(0, worked_example(0, 0).row);
            fake::RadioWriter radio{1};
            std::vector<std::uint8_t> content(c.content.begin(), c.content.end());
            {
                // The image as the case has it.
                std::FILE* f = std::fopen(radio.image_path().c_str(), "wb");
                ASSERT_NE(f, nullptr);
                std::fwrite(content.data(), 1, content.size(), f);
                // The file is closed before the command runs, so the command finds all of its
                // bytes.
                std::fclose(f);
            }
            command();
            ASSERT_EQ(s.snapshots.size(), 1u);
            EXPECT_TRUE(shows(s.snapshots[0], 10, c.message)) << s.snapshots[0].row(10);
            EXPECT_EQ(radio.image(), content);
            EXPECT_EQ(line_waits(s), 0);
        }
    }
}

TEST_F(Commands, ReadAsksBeforeItDiscardsAnUnsavedTable)
{
    fake::RadioWriter radio{1};
    poke_block(radio, 0, worked_example(3, 0).block);
    const std::string mine = worked_example(1, 5).row;
    radio_test::set_row(5, mine);
    is_saved = 0;

    script.keys = {key_esc};
    screen_read_all();
    ASSERT_EQ(script.snapshots.size(), 1u);
    EXPECT_TRUE(shows(script.snapshots[0], 9, "Channel Table Not Saved.  Are You Sure?"));
    EXPECT_EQ(channel_list[5], mine);
    EXPECT_EQ(radio.bus_events(), "") << "the radio not even opened";
    EXPECT_EQ(script.sleeps, std::vector<unsigned>{});

    // The new key goes after the Esc already used, because the script carries on from where it
    // stopped. The table is still unsaved, so the question comes a second time.
    script.keys.push_back(0x1579);  // y
    screen_read_all();
    EXPECT_EQ(channel_list[0], worked_example(3, 0).row);
    EXPECT_EQ(channel_list[5], radio_test::blank_row(5));
}

TEST_F(Commands, PowerUpShowsTheCapacityAndWaitsForTheButton)
{
    for (int channels : {200, 50, 10}) {
        fake::Script& s = radio_test::start_pc({key_enter});
        fake::RadioWriter radio{1, channels};
        const fake::Snapshot before = fake::snapshot_now();
        information();
        ASSERT_EQ(s.snapshots.size(), 1u);
        const fake::Snapshot& p = s.snapshots[0];
        EXPECT_EQ(p.row(8).substr(35, 8), "POWER UP");
        const std::string text = "  This radio has " + std::to_string(channels) + " channels.  ";
        EXPECT_EQ(p.row(9).substr(23, text.size()), text);
        EXPECT_EQ(p.row(11).substr(33, 9), "OK<ENTER>");
        // The whole list is compared, so an extra wait or a restart at the end would fail here.
        EXPECT_EQ(s.sleeps, (std::vector<unsigned>{100, 3000, 5000, 100, 100}));
        EXPECT_EQ(fake::snapshot_now().cells, before.cells);
        EXPECT_EQ(max_channel, channels);
    }
}

// No Enter is scripted, so only the click on the button can end the dialog. Three screens mean
// three waits: for Tab, for the click at column 32 and for the one at column 33, where OK begins.
TEST_F(Commands, PowerUpStaysOpenOnAClickOffItsButtonAndClosesOnOne)
{
    fake::Script& s = radio_test::start_pc({key_tab});  // which does nothing on the button
    mouse_test::plug_in();
    fake::RadioWriter radio{1, 200};
    mouse_test::click(s, 0, 11, 32);  // just left of OK
    mouse_test::click(s, 1, 11, 33);
    information();
    EXPECT_EQ(s.next, 1u);
    EXPECT_EQ(s.snapshots.size(), 3u);
}

}  // namespace
