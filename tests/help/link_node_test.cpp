/*
 * Checks the doubly linked list of a page's links, which runs from start_link to end_link. The
 * tests create the links in page order, by row and then column, because the searches answer in
 * list order. A search that finds nothing gives null.
 */
#include <gtest/gtest.h>

#include "help/link_node.h"
#include "tests/help/help_fixture.h"
#include "tests/support/halted.h"
#include "tui/assert.h"
#include "tui/testing.h"

namespace {

// Gives each test an empty list and frees its nodes at the end, even when an assertion leaves the
// test early. The two globals are cleared too, so no later test sees freed nodes.
struct Links {
    Links() { start_link = end_link = nullptr; }
    ~Links()
    {
        destroy_link_chain(start_link);
        start_link = end_link = nullptr;
    }
};

TEST(LinkNodes, KeptInPageOrderWithOwnCopies)
{
    Links links;
    char target[] = "FIRST";
    link_node* a = create_link_node(target, 3, 10, 1, 'F');
    // Changed after the node was made, to show that the node has a copy and not the caller's
    // buffer.
    target[0] = 'X';
    link_node* b = create_link_node("SECOND", 3, 40, 6, 0);
    link_node* c = create_link_node("THIRD", 5, 2, 5, 'T');
    EXPECT_STREQ(a->target, "FIRST");
    EXPECT_EQ(start_link, a);
    EXPECT_EQ(end_link, c);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(b->width, 6);
}

TEST(LinkNodes, Searches)
{
    Links links;
    link_node* a = create_link_node("A", 4, 10, 3, 'T');
    link_node* right = create_link_node("RIGHT", 5, 30, 3, 'X');  // on the row below, another column
    link_node* two_below = create_link_node("TWO", 6, 10, 3, 'T');
    link_node* far = create_link_node("FAR", 12, 10, 3, 0);
    // The answer is the first link whose row and column are both at least those given. From (6,
    // 11) FAR on row 12 does not count, since its column is 10.
    EXPECT_EQ(position_link_node(0, 0), a);
    EXPECT_EQ(position_link_node(5, 0), right);
    EXPECT_EQ(position_link_node(5, 20), right);
    EXPECT_EQ(position_link_node(6, 11), nullptr);  // the column counts too
    EXPECT_EQ(position_link_node(13, 0), nullptr);
    EXPECT_EQ(find_link_node(6, 10), two_below);
    // Only the first cell of a link matches: TWO covers columns 10 to 12, yet column 11 finds
    // nothing.
    EXPECT_EQ(find_link_node(6, 11), nullptr);

    EXPECT_EQ(find_link_node_below(4, 10), two_below);  // two rows down in the same column wins
    EXPECT_EQ(find_link_node_below(6, 10), far);        // else the next one in page order
    EXPECT_EQ(find_link_node_below(12, 10), nullptr);
    EXPECT_EQ(find_link_node_below(9, 3), nullptr);  // no link there: none
    // Two rows up in the same column wins here as well, although RIGHT is the previous link.
    EXPECT_EQ(find_link_node_above(6, 10), a);
    EXPECT_EQ(find_link_node_above(5, 30), a);  // the previous one in page order
    EXPECT_EQ(find_link_node_above(4, 10), nullptr);
    // No link starts at (7, 30), but the look two rows up still finds the one at (5, 30).
    EXPECT_EQ(find_link_node_above(7, 30), right);

    EXPECT_EQ(quick_key_link_node('T'), a);  // the first in page order
    EXPECT_EQ(quick_key_link_node('X'), right);
    EXPECT_EQ(quick_key_link_node('Q'), nullptr);
}

TEST(LinkNodes, NoMemoryForALinkEndsThroughTheAssertion)
{
    for (int failing = 1; failing <= 2; ++failing) {  // the node, its target
        help_test::HelpTest t{0x011B};
        // Declared after the fixture and so destroyed before it.
        Links links;
        tcua_fail_allocation(failing);
        EXPECT_EQ(fake::halted_status([] { create_link_node("A", 2, 1, 1, 0); }), 3) << failing;
        EXPECT_NE(t.script.console_text.find("Module: mischelp,"), std::string::npos) << failing;
    }
}

}  // namespace
