/*
 * Checks how the lines of HELP.GLB become the list at global_list and how get_global looks names
 * up in it. A line holds a name, a kind and a value, split at its first two commas. The list is
 * global and outlives a test's fixture, so each test that fills it also calls
 * unload_help_global_file, which leaves it null.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "help/globals.h"
#include "tests/help/help_fixture.h"
#include "tests/support/halted.h"
#include "tests/tui/screen_fixture.h"
#include "tui/assert.h"
#include "tui/testing.h"

namespace {

using help_test::HelpTest;

std::string value_of(const char* name)
{
    // The caller owns the returned string and must free it; an undefined name gives null, which
    // free accepts. "(none)" keeps that case apart from a name defined with an empty value.
    char* value = get_global(name);
    std::string copy = value ? value : "(none)";
    std::free(value);
    return copy;
}

TEST(HelpGlobals, ReadFromTheCurrentFolderTheLaterDefinitionWinning)
{
    HelpTest t;
    t.dir.write("HELP.GLB", "VERSION,T,1.0\r\n"
                            "DEALER,T,Smith & Sons, Radio Service\r\n"
                            "no commas here\r\n"
                            "one,comma\r\n"
                            "EMPTY,,\r\n"
                            "VERSION,N,1.1\r\n");
    load_help_global_file();
    EXPECT_EQ(value_of("VERSION"), "1.1");
    EXPECT_EQ(value_of("DEALER"), "Smith & Sons, Radio Service");  // the value keeps its commas
    EXPECT_EQ(value_of("EMPTY"), "");
    EXPECT_EQ(value_of("version"), "(none)");  // names compare exactly
    EXPECT_EQ(value_of("one"), "(none)");
    // The list runs from the last line to the first.
    ASSERT_NE(global_list, nullptr);
    EXPECT_STREQ(global_list->name, "VERSION");
    EXPECT_EQ(global_list->kind, 'N');
    // The node behind the last VERSION is EMPTY, whose kind field has no character.
    EXPECT_EQ(global_list->next->kind, '\0');
    int count = 0;
    for (const global_node* n = global_list; n; n = n->next)
        ++count;
    // Six lines make four nodes: the two with fewer than two commas are dropped, while both
    // VERSION lines stay.
    EXPECT_EQ(count, 4);
    unload_help_global_file();
    EXPECT_EQ(global_list, nullptr);
    EXPECT_EQ(value_of("VERSION"), "(none)");
}

TEST(HelpGlobals, AMissingFileMeansNoDefinitions)
{
    HelpTest t;
    load_help_global_file();
    EXPECT_EQ(global_list, nullptr);
    EXPECT_EQ(value_of("ANY"), "(none)");
}

TEST(HelpGlobals, AFileLongerThanOneMebibyteIsRefused)
{
    for (const long size : {max_help_global_bytes, max_help_global_bytes + 1}) {
        HelpTest t;
        const std::string last = "LAST,T,kept\r\n";  // read only when the whole file is
        // The padding makes the file exactly size bytes: last is 13 bytes and the CR LF 2, so size
        // - 15 are filled. Without commas the padding defines nothing, so LAST is the only node
        // possible.
        t.dir.write("HELP.GLB", std::string(std::size_t(size) - last.size() - 2, 'x') + "\r\n" + last);
        const bool refused = size > max_help_global_bytes;
        EXPECT_EQ(load_help_global_file(), !refused) << size;
        EXPECT_EQ(value_of("LAST"), refused ? "(none)" : "kept") << size;
        EXPECT_EQ(global_list == nullptr, refused) << size;
        unload_help_global_file();
    }
}

TEST(HelpGlobals, NoMemoryForADefinitionEndsThroughTheAssertion)
{
    for (int failing = 1; failing <= 3; ++failing) {  // the node, its name, its value
        HelpTest t{0x011B};
        t.dir.write("HELP.GLB", "A,T,1\r\n");
        // Set after the file is written and right before the load, so the count meets the load's
        // own allocations.
        tcua_fail_allocation(failing);
        EXPECT_EQ(fake::halted_status([] { load_help_global_file(); }), 3) << failing;
        EXPECT_NE(t.script.console_text.find("\"Help System Assertion Failed\""), std::string::npos) << failing;
        EXPECT_NE(t.script.console_text.find("Module: mischelp,"), std::string::npos) << failing;
        // Whatever the halted load had already linked must not reach the next round.
        unload_help_global_file();
    }
}

}  // namespace
