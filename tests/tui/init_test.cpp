#include <gtest/gtest.h>

#include <cstddef>

#include "platform/bios/data.h"
#include "platform/pc/memory.h"
#include "tests/tui/screen_fixture.h"
#include "tui/draw.h"
#include "tui/init.h"

namespace {

TEST(Init, NothingIsDrawnBeforeInit)
{
    fake::boot();
    // A known pattern in the cells shows up a stray write, even one that only blanks the screen.
    const auto before = tui_test::fill_pattern();
    ASSERT_EQ(screen, nullptr);
    put_char(0, 0, 'X', 0x1F);
    put_area(0, 0, 25, 80, 3, 'X', 0x1F);
    put_box(2, 2, 5, 5, 1, 0x1F);
    put_text(3, 3, "text", 0x1F, 0x70);
    clear_screen(' ', 0x07);
    put_fkeys(0x70, 0x7F, "a", "b", "c", "d", "e", "f", "g", "h", "i", "j");
    put_scroll_bar(0, 79, 10, 0x30, 1, 5);
    EXPECT_EQ(tui_test::cells(), before);
}

TEST(Init, DetectsTheMonochromeAdapter)
{
    fake::boot({}, pc::Adapter::mono);
    // 2 asks for the adapter to be detected; 1 forces monochrome, as a later test shows on a
    // colour machine.
    init_tcua(2, 0);
    EXPECT_EQ(video_adapter, 1);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(screen), pc::far_ptr(0xB000, 0));
    // The high byte is the cursor's first scan line and the low byte its last: a thin line from 11
    // to 12 for insert, a full block from 0 to 12 for overtype.
    EXPECT_EQ(video_data[video_adapter].insert_cursor, 0x0B0C);
    EXPECT_EQ(video_data[video_adapter].overtype_cursor, 0x000C);
    EXPECT_EQ(color_data.menu_text_color, 0x07);
    EXPECT_EQ(color_data.working_color, 0x70);
    put_char(0, 0, 'M', 0x70);
    EXPECT_EQ(fake::ch(0, 0), 'M');  // the buffer the mono mode shows
    EXPECT_EQ(*pc::far_ptr(0xB800, 0), 0);
}

TEST(Init, DetectsTheColourAdapterAndKeepsTheArguments)
{
    fake::boot();
    init_tcua(2, 1);
    EXPECT_EQ(video_adapter, 0);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(screen), pc::far_ptr(0xB800, 0));
    EXPECT_EQ(color_data.menu_text_color, 0x70);
    EXPECT_EQ(is_help_line, 1);
    EXPECT_NE(tcua_assertfail_heapspace, nullptr);
}

// Only mode 7 is the monochrome adapter's; the 40-column text modes and
// every other mode are a colour adapter's.
TEST(Init, DetectionTakesOnlyMode7ForMonochrome)
{
    struct Case {
        std::uint8_t mode, columns;
        int adapter;
    };
    const Case cases[] = {{0, 40, 0}, {1, 40, 0}, {2, 80, 0}, {3, 80, 0}, {6, 80, 0}, {7, 80, 1}, {8, 80, 0}};
    for (const Case& c : cases) {
        fake::boot();
        pc::pokeb(pc::bda::segment, pc::bda::video_mode, c.mode);
        pc::pokew(pc::bda::segment, pc::bda::video_columns, c.columns);
        EXPECT_EQ(is_monochrome_adapter(), c.adapter) << int(c.mode);
        init_tcua(2, 0);
        EXPECT_EQ(video_adapter, c.adapter) << int(c.mode);
        EXPECT_EQ(reinterpret_cast<std::uint8_t*>(screen), pc::far_ptr(c.adapter ? 0xB000 : 0xB800, 0)) << int(c.mode);
        EXPECT_EQ(color_data.menu_text_color, c.adapter ? 0x07 : 0x70) << int(c.mode);
    }
}

TEST(Init, AnExplicitAdapterIsNotDetected)
{
    fake::boot();
    // The booted machine has a colour adapter, so the mono buffer and palette can only come from
    // the argument.
    init_tcua(1, 0);
    EXPECT_EQ(video_adapter, 1);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(screen), pc::far_ptr(0xB000, 0));
    EXPECT_EQ(color_data.shadow_color, 0x07);
}

TEST(Init, PalettesHoldTheFieldsInOrder)
{
    struct Field {
        unsigned char _color_data::*field;
        std::size_t index;
        unsigned char colour, mono;
    };
    const Field fields[] = {
        {&_color_data::menu_text_color, 0, 0x70, 0x07},       {&_color_data::menu_highlight_color, 1, 0x1F, 0x70},
        {&_color_data::menu_bold_color, 2, 0x71, 0x0F},       {&_color_data::menu_skip_color, 3, 0x78, 0x07},
        {&_color_data::menu_border_color, 4, 0x70, 0x07},     {&_color_data::button_color, 5, 0x20, 0x07},
        {&_color_data::button_key_color, 6, 0x2F, 0x0F},      {&_color_data::button_shadow_color, 7, 0x70, 0x00},
        {&_color_data::select_color, 8, 0x3F, 0x0F},          {&_color_data::not_select_color, 9, 0x30, 0x07},
        {&_color_data::checkbox_bold_color, 10, 0x31, 0x0F},  {&_color_data::help_text_color, 11, 0x17, 0x07},
        {&_color_data::help_highlight_color, 12, 0x70, 0x0F}, {&_color_data::help_chapter_color, 13, 0x1F, 0x07},
        {&_color_data::help_border_color, 14, 0x17, 0x07},    {&_color_data::help_link_color, 15, 0x1E, 0x0F},
        {&_color_data::help_f_keys_color, 16, 0x70, 0x07},    {&_color_data::help_attr_1_color, 17, 0x1B, 0x07},
        {&_color_data::help_attr_2_color, 18, 0x1C, 0x07},    {&_color_data::help_attr_3_color, 19, 0x7F, 0x07},
        {&_color_data::fkey_labels_color, 20, 0x7F, 0x0F},    {&_color_data::fkey_numbers_color, 21, 0x70, 0x07},
        {&_color_data::error_color, 22, 0x4F, 0x0F},          {&_color_data::working_color, 23, 0x40, 0x70},
        {&_color_data::shadow_color, 24, 0x08, 0x07},
    };
    fake::boot();
    init_tcua(0, 0);
    for (int adapter : {0, 1}) {
        set_color_palette(adapter);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&color_data);
        for (const Field& f : fields) {
            const unsigned char want = adapter ? f.mono : f.colour;
            EXPECT_EQ(color_data.*f.field, want) << "adapter " << adapter << " field " << f.index;
            EXPECT_EQ(bytes[f.index], want) << "adapter " << adapter << " field " << f.index;
        }
    }
    // Switching palettes leaves the screen where it was.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(screen), pc::far_ptr(0xB800, 0));
}

TEST(Init, FrameStyles)
{
    // Corners and sides: top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
    const unsigned char styles[4][8] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // none
        {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},  // single line
        {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},  // double line
        {0xDA, 0xC4, 0xB7, 0xB3, 0xBA, 0xD4, 0xCD, 0xBC},  // dialog frame
    };
    // The style number picks the row of box_data. Style 3 mixes single lines at the top and left
    // with double ones at the right and bottom.
    for (int style = 0; style < 4; ++style)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(box_data[style][i], styles[style][i]) << style << " " << i;
}

TEST(Video, ServicesGoThroughTheBiosDataArea)
{
    fake::boot();
    EXPECT_EQ(is_monochrome_adapter(), 0);
    // The row comes first in the call, while the data area keeps the column at 0x50 and the row at
    // 0x51.
    my_gotoyx(12, 34);
    EXPECT_EQ(my_wherey(), 12);
    EXPECT_EQ(my_wherex(), 34);
    EXPECT_EQ(pc::peekb(pc::bda::segment, 0x51), 12);
    EXPECT_EQ(pc::peekb(pc::bda::segment, 0x50), 34);
    my_setcursor(0x2000);
    EXPECT_EQ(my_getcursor(), 0x2000u);
    // Written straight to memory, past my_setcursor, to show that my_getcursor reads the data area
    // and not a remembered value.
    pc::pokew(pc::bda::segment, 0x60, 0x0D0E);
    EXPECT_EQ(my_getcursor(), 0x0D0Eu);
    fake::boot({}, pc::Adapter::mono);
    EXPECT_EQ(is_monochrome_adapter(), 1);
}

}  // namespace
