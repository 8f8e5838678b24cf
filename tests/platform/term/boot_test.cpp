/*
 * Checks how the terminal host turns its adapter and mouse settings into choices. Each function
 * takes the setting's text, or null when unset, and returns a value beside an error text that is
 * empty on success.
 */
#include <gtest/gtest.h>

#include "platform/term/boot.h"

namespace {

TEST(TermHostBoot, AdapterFromSettingAndColours)
{
    struct Case {
        const char* setting;
        int colours;
        pc::Adapter adapter;
    };
    // Without a setting the number of colours decides: 8 gives colour and 0 gives mono. A named
    // adapter wins over it, so mono stays mono with 256 colours.
    const Case cases[] = {
        {nullptr, 256, pc::Adapter::colour}, {nullptr, 8, pc::Adapter::colour}, {nullptr, 0, pc::Adapter::mono},
        {"", 2, pc::Adapter::mono},          {"mono", 256, pc::Adapter::mono},  {"colour", 0, pc::Adapter::colour},
        {"color", 0, pc::Adapter::colour},
    };
    for (const Case& c : cases) {
        const pc::AdapterChoice choice = pc::choose_adapter(c.setting, c.colours);
        EXPECT_EQ(choice.adapter, c.adapter) << (c.setting ? c.setting : "unset") << " " << c.colours;
        EXPECT_EQ(choice.error, "");
    }
}

TEST(TermHostBoot, UnknownAdapterSettingIsAnError)
{
    EXPECT_EQ(pc::choose_adapter("vga", 256).error, "CHANPROG_ADAPTER must be mono or colour, not \"vga\"");
    // Case counts: "mono" is accepted above, "Mono" is not.
    EXPECT_NE(pc::choose_adapter("Mono", 256).error, "");
}

TEST(TermHostBoot, MouseSetting)
{
    struct Case {
        const char* setting;
        bool mouse;
        const char* error;
    };
    // A refused setting still leaves the mouse on and gives its reason in error.
    const Case cases[] = {
        {nullptr, true, ""},
        {"", true, ""},
        {"on", true, ""},
        {"off", false, ""},
        {"Off", true, "CHANPROG_MOUSE must be on or off, not \"Off\""},
        {"0", true, "CHANPROG_MOUSE must be on or off, not \"0\""},
    };
    for (const Case& c : cases) {
        const pc::MouseChoice choice = pc::choose_mouse(c.setting);
        EXPECT_EQ(choice.mouse, c.mouse) << (c.setting ? c.setting : "unset");
        EXPECT_EQ(choice.error, c.error) << (c.setting ? c.setting : "unset");
    }
}

}  // namespace
