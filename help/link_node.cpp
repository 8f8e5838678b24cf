/*
 * Keeps links in a doubly linked list between start_link and end_link. New links go to the end, so
 * the searches, which walk from the start, return the earliest match. The nodes they return still
 * belong to the list and are gone after destroy_link_chain.
 */
#include "help/link_node.h"

#include <cstdlib>

#include "help/help_text.h"
#include "tui/assert.h"

link_node* start_link = nullptr;
link_node* end_link = nullptr;

link_node* create_link_node(const char* target, int y, int x, int width, int quick_key)
{
    auto* node = static_cast<link_node*>(tcua_alloc(sizeof(link_node), help_banner, "MISCHELP", __LINE__));
    *node = {nullptr, y, x, width, quick_key, end_link, nullptr};
    if (end_link)
        end_link->next = node;
    else
        start_link = node;
    end_link = node;
    // In the list first, so the assertion leaves nothing outside it.
    node->target = help_copy(target, __LINE__);
    return node;
}

void destroy_link_chain(link_node* node)
{
    while (node) {
        link_node* next = node->next;
        std::free(node->target);
        std::free(node);
        node = next;
    }
}

link_node* position_link_node(int y, int x)
{
    // Row and column are tested separately: from (5, 40) a link at (6, 10) is passed over although
    // it comes later on the page.
    for (link_node* node = start_link; node; node = node->next)
        if (node->y >= y && node->x >= x)
            return node;
    return nullptr;
}

link_node* find_link_node(int y, int x)
{
    for (link_node* node = start_link; node; node = node->next)
        if (node->y == y && node->x == x)
            return node;
    return nullptr;
}

link_node* find_link_node_below(int y, int x)
{
    if (link_node* node = find_link_node(y + 1, x))
        return node;
    if (link_node* node = find_link_node(y + 2, x))
        return node;
    // With no link close by in this column, list order decides; a position where no link starts
    // gives null.
    const link_node* here = find_link_node(y, x);
    return here ? here->next : nullptr;
}

link_node* find_link_node_above(int y, int x)
{
    if (link_node* node = find_link_node(y - 1, x))
        return node;
    if (link_node* node = find_link_node(y - 2, x))
        return node;
    const link_node* here = find_link_node(y, x);
    return here ? here->prev : nullptr;
}

link_node* quick_key_link_node(int key)
{
    // Links without a quick key hold 0, so key must not be 0.
    for (link_node* node = start_link; node; node = node->next)
        if (node->quick_key == key)
            return node;
    return nullptr;
}
