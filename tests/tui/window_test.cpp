/*
 * Checks the copying of screen rectangles and the windows built on it, by reading the fake PC's
 * screen cell by cell. Most tests fill the screen with a pattern, draw, and compare with the saved
 * bytes, which hold character then attribute for each cell, so cell (y, x) starts at 2 * (y * 80 +
 * x). A window that is not destructive keeps the cells beneath it and its shadow, and
 * remove_window puts them back. The animation is invisible in the final screen, so those tests
 * wrap the machine's clock and record the screen at each sleep.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/tui/screen_fixture.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/window.h"

namespace {

// Unlike the start in the widget fixture, this leaves exploding_boxes as init_tcua set it, which
// the animation tests rely on.
fake::Script& start()
{
    fake::Script& s = fake::boot();
    init_tcua(0, 0);
    return s;
}

// Fixes what most tests don't vary: frame attribute 0x70, marked title letters 0x1F, interior
// 0x71, a centred title and frame style 3.
Window plain_window(int y, int x, int height, int width, int mode, int is_destructive, int is_shadow,
                    const char* title = "")
{
    return create_window(y, x, height, width, 0x70, 0x1F, 0x71, title, 1, 3, mode, is_destructive, is_shadow);
}

TEST(Screen, GetAndPutCopyCellsExactly)
{
    start();
    const auto before = tui_test::fill_pattern();
    screen_element* copy = get_screen(3, 5, 2, 3);
    ASSERT_NE(copy, nullptr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // The copy is packed row by row at the width of the rectangle, 3 here, not at the 80
            // of the screen.
            EXPECT_EQ(copy[r * 3 + c].ch, fake::ch(3 + r, 5 + c));
            EXPECT_EQ(copy[r * 3 + c].attr, fake::attr(3 + r, 5 + c));
        }
    clear_screen(' ', 0x07);
    put_screen(copy, 3, 5, 2, 3);
    // The caller owns the copy; put_screen does not free it.
    std::free(copy);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool restored = y >= 3 && y < 5 && x >= 5 && x < 8;
            EXPECT_EQ(fake::ch(y, x), restored ? before[2 * (y * 80 + x)] : ' ') << y << "," << x;
            EXPECT_EQ(fake::attr(y, x), restored ? before[2 * (y * 80 + x) + 1] : 0x07) << y << "," << x;
        }
}

TEST(Screen, NothingToCopyOffTheScreenOrBeforeInit)
{
    fake::boot();
    // This cell is on the screen, so only the lack of init_tcua makes the result null.
    EXPECT_EQ(get_screen(0, 0, 1, 1), nullptr);
    init_tcua(0, 0);
    // A negative start is refused outright, though part of the rectangle would be visible;
    // overrunning the right or bottom edge only cuts it.
    EXPECT_EQ(get_screen(-1, 0, 5, 5), nullptr);
    EXPECT_EQ(get_screen(0, 80, 1, 1), nullptr);
    EXPECT_EQ(get_screen(25, 0, 1, 1), nullptr);
    EXPECT_EQ(get_screen(0, 0, 0, 5), nullptr);
    EXPECT_EQ(get_screen(0, 0, 5, 0), nullptr);
}

TEST(Screen, CopiesAreCutAtTheEdges)
{
    start();
    const auto before = tui_test::fill_pattern();
    screen_element* copy = get_screen(23, 78, 4, 4);
    ASSERT_NE(copy, nullptr);
    // Index 2 is the start of the second row only if the width was cut to 2; uncut it would be
    // index 4.
    EXPECT_EQ(copy[2].ch, fake::ch(24, 78));  // rows of two cells: the width was cut
    clear_screen(' ', 0x07);
    // Takes the same uncut size as get_screen and must cut it the same way, or the rows would be
    // read out of step.
    put_screen(copy, 23, 78, 4, 4);
    std::free(copy);
    for (int y : {23, 24})
        for (int x : {78, 79})
            EXPECT_EQ(fake::ch(y, x), before[2 * (y * 80 + x)]);
    EXPECT_EQ(fake::ch(24, 77), ' ');
    EXPECT_EQ(fake::ch(0, 0), ' ');
}

TEST(Window, RemoveRestoresTheWindowAndItsShadowExactly)
{
    start();
    const auto before = tui_test::fill_pattern();
    // Covers rows 8 to 14 and columns 19 to 58. The shadow adds row 15 and columns 59 and 60, so 8
    // rows of 42 cells are saved.
    Window w = plain_window(8, 19, 7, 40, 1, 0, 1, "|T|itle");
    EXPECT_EQ(w->y, 8);
    EXPECT_EQ(w->height, 7);
    EXPECT_EQ(w->width, 40);

    auto changed = tui_test::cells();
    int changed_cells = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool differs = changed[2 * i] != before[2 * i] || changed[2 * i + 1] != before[2 * i + 1];
        const int y = i / 80, x = i % 80;
        const bool inside = y >= 8 && y < 16 && x >= 19 && x < 61;
        if (differs) {
            ++changed_cells;
            EXPECT_TRUE(inside) << y << "," << x;
        }
    }
    // The window alone has 7 x 40 = 280 cells; more must change because of the shadow.
    EXPECT_GT(changed_cells, 280);

    // The shadow shades without hiding what is under it.
    for (int y = 9; y <= 15; ++y)
        for (int x : {59, 60}) {
            EXPECT_EQ(fake::attr(y, x), color_data.shadow_color) << y << "," << x;
            EXPECT_EQ(fake::ch(y, x), before[2 * (y * 80 + x)]) << y << "," << x;
        }
    for (int x = 21; x <= 60; ++x)
        EXPECT_EQ(fake::attr(15, x), color_data.shadow_color) << x;
    // The shadow is offset by one row and two columns, so it misses these two corners.
    EXPECT_NE(fake::attr(15, 20), color_data.shadow_color);
    EXPECT_NE(fake::attr(8, 59), color_data.shadow_color);
    // Two bytes per cell make 84. This has to come before remove_window, while the window still
    // holds its saved cells.
    EXPECT_EQ(std::memcmp(w->screen, &before[2 * (8 * 80 + 19)], 84), 0);  // first saved row: 42 cells

    remove_window(w);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Window, FrameInteriorAndTitle)
{
    start();
    Window w = create_window(2, 10, 4, 20, 0x70, 0x1F, 0x17, "|F|ile", 1, 3, 1, 0, 0);
    // The bars mark the F and are not drawn, so the title takes 4 of the 18 inner cells and leaves
    // 7 on each side. F lands in column 10 + 1 + 7 = 18.
    const std::string top = std::string("\xDA") + std::string(7, '\xC4') + "File" + std::string(7, '\xC4') + "\xB7";
    EXPECT_EQ(fake::text(2, 10, 20), top);
    EXPECT_EQ(fake::text(3, 10, 20), "\xB3" + std::string(18, ' ') + "\xBA");
    EXPECT_EQ(fake::text(5, 10, 20), std::string("\xD4") + std::string(18, '\xCD') + "\xBC");
    EXPECT_EQ(fake::attr(2, 18), 0x1F);  // the marked F
    EXPECT_EQ(fake::attr(2, 19), 0x70);
    EXPECT_EQ(fake::attr(3, 11), 0x17);
    remove_window(w);

    w = create_window(2, 10, 4, 20, 0x70, 0x1F, 0x17, "Left", 0, 3, 1, 0, 0);
    EXPECT_EQ(fake::text(2, 10, 6), "\xDA"
                                    "Left\xC4");
    remove_window(w);
}

TEST(Window, ShadowPastColumn79IsDropped)
{
    start();
    const auto before = tui_test::fill_pattern();
    // The window ends in column 79, so its side shadow would fall in columns 80 and 81, which in
    // screen memory are columns 0 and 1 of the next row.
    Window w = plain_window(5, 60, 5, 20, 1, 0, 1);
    EXPECT_EQ(fake::ch(5, 79), 0xB7);
    for (int x = 62; x <= 79; ++x)
        EXPECT_EQ(fake::attr(10, x), color_data.shadow_color) << x;
    EXPECT_NE(fake::attr(10, 61), color_data.shadow_color);
    for (int y = 5; y <= 11; ++y)  // nothing wrapped onto the start of the next row
        for (int x : {0, 1})
            EXPECT_EQ(fake::attr(y, x), before[2 * (y * 80 + x) + 1]) << y << "," << x;
    remove_window(w);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Window, ShadowCutAtTheBottomRow)
{
    start();
    const auto before = tui_test::fill_pattern();
    // The frame's last row is 24, so the bottom shadow would be row 25. Both the drawing and the
    // saved area have to stop short of it.
    Window w = plain_window(20, 10, 5, 20, 1, 0, 1);
    EXPECT_EQ(fake::ch(24, 10), 0xD4);
    remove_window(w);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Window, ModeZeroDrawsSidesOnly)
{
    start();
    const auto before = tui_test::fill_pattern();
    Window w = plain_window(3, 10, 5, 20, 0, 0, 0, "Top");
    EXPECT_EQ(fake::text(3, 10, 20).substr(8, 3), "Top");
    for (int x = 10; x < 30; ++x) {
        // Skips the title: (20 - 3) / 2 = 8 puts it in columns 18 to 20.
        if (x < 18 || x > 20) {
            EXPECT_EQ(fake::ch(3, x), before[2 * (3 * 80 + x)]) << x;
        }
        EXPECT_EQ(fake::ch(7, x), before[2 * (7 * 80 + x)]) << x;
        EXPECT_EQ(fake::attr(7, x), before[2 * (7 * 80 + x) + 1]) << x;
    }
    for (int y = 4; y <= 6; ++y)
        EXPECT_EQ(fake::text(y, 10, 20), "\xB3" + std::string(18, ' ') + "\xBA") << y;
    remove_window(w);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Window, DestructiveWindowsStayDrawn)
{
    start();
    Window w = plain_window(1, 1, 3, 10, 1, 1, 1);
    // Nothing is saved for a destructive window, so remove_window has nothing to put back, and the
    // frame and shadow stay.
    EXPECT_EQ(w->screen, nullptr);
    remove_window(w);
    EXPECT_EQ(fake::ch(1, 1), 0xDA);
    EXPECT_EQ(fake::attr(4, 5), color_data.shadow_color);
}

// Records the screen at every wait, so the animation's frames can be seen.
class FrameClock : public pc::Clock {
public:
    explicit FrameClock(std::unique_ptr<pc::Clock> inner) : inner_(std::move(inner)) {}
    void sleep_ms(unsigned ms) override
    {
        // Taken before the sleep is passed on, while the box just drawn is on the screen.
        frames.push_back(fake::snapshot_now());
        inner_->sleep_ms(ms);
    }
    std::uint64_t now_ns() override { return inner_->now_ns(); }
    std::vector<fake::Snapshot> frames;

private:
    std::unique_ptr<pc::Clock> inner_;
};

// Call it after start(), so that the clock being wrapped is the one that fills the script's
// sleeps. The reference stays good only while the machine keeps this clock.
FrameClock& record_frames()
{
    auto clock = std::make_unique<FrameClock>(std::move(pc::machine().clock));
    // Taken before the move below, which leaves the local pointer empty.
    FrameClock& f = *clock;
    pc::machine().clock = std::move(clock);
    return f;
}

TEST(Window, AnimationGrowsCentredBoxes)
{
    fake::Script& s = start();
    FrameClock& clock = record_frames();
    Window w = plain_window(5, 20, 9, 35, 2, 0, 0);
    EXPECT_EQ(s.sleeps, (std::vector<unsigned>{10, 10, 10}));
    struct Box {
        int top, left, height, width;
    };
    // Centre (9, 37): 3 x 11, 5 x 19, 7 x 27.
    const Box boxes[] = {{8, 32, 3, 11}, {7, 28, 5, 19}, {6, 24, 7, 27}};
    ASSERT_EQ(clock.frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const fake::Snapshot& f = clock.frames[i];
        const Box& b = boxes[i];
        const int bottom = b.top + b.height - 1, right = b.left + b.width - 1;
        EXPECT_EQ(f.ch(b.top, b.left), 0xDA) << i;
        EXPECT_EQ(f.ch(b.top, right), 0xB7) << i;
        EXPECT_EQ(f.ch(bottom, b.left), 0xD4) << i;
        EXPECT_EQ(f.ch(bottom, right), 0xBC) << i;
        EXPECT_EQ(f.attr(b.top + 1, b.left + 1), 0x71) << i;
        EXPECT_EQ(f.ch(b.top + 1, b.left + 1), ' ') << i;
        EXPECT_EQ(f.attr(b.top - 1, b.left), 0x07) << i;  // nothing outside the box yet
        EXPECT_EQ(f.attr(b.top, b.left - 1), 0x07) << i;
        EXPECT_EQ(f.attr(b.top, right + 1), 0x07) << i;
        EXPECT_EQ(f.attr(bottom + 1, right), 0x07) << i;
    }
    EXPECT_EQ(fake::ch(5, 20), 0xDA);
    remove_window(w);
}

TEST(Window, AnimationOfATallWindowGrowsByColumns)
{
    fake::Script& s = start();
    FrameClock& clock = record_frames();
    // Width is the shorter side here, so it takes the steps of two: 3 columns with 3 * 20 / 7 = 8
    // rows, then 5 with 14.
    Window w = plain_window(2, 30, 20, 7, 2, 0, 0);
    // Centre (12, 33): 8 x 3, 14 x 5.
    ASSERT_EQ(clock.frames.size(), 2u);
    EXPECT_EQ(clock.frames[0].ch(8, 32), 0xDA);
    EXPECT_EQ(clock.frames[0].ch(15, 34), 0xBC);
    EXPECT_EQ(clock.frames[1].ch(5, 31), 0xDA);
    EXPECT_EQ(clock.frames[1].ch(18, 35), 0xBC);
    EXPECT_EQ(s.sleeps.size(), 2u);
    remove_window(w);
}

TEST(Window, NoAnimationStepsForSmallWindowsOrOtherModes)
{
    struct Case {
        int height, width, mode;
    };
    // A shorter side of 3 or 4 leaves no room for a step even in mode 2. The last two are large
    // enough, but modes 1 and 0 do not animate.
    const Case cases[] = {{3, 40, 2}, {4, 40, 2}, {20, 4, 2}, {9, 35, 1}, {9, 35, 0}};
    for (const Case& c : cases) {
        fake::Script& s = start();
        remove_window(plain_window(5, 5, c.height, c.width, c.mode, 0, 1));
        EXPECT_TRUE(s.sleeps.empty()) << c.height << "x" << c.width << " mode " << c.mode;
    }
}

}  // namespace
