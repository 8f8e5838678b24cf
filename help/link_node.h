// Module MISCHELP: the links of the page on screen, in page order (top to
// bottom, left to right).
#pragma once

struct link_node {
    char* target;  // own copy, a link target
    int y;         // screen cell of the link's first character
    int x;
    int width;      // cells of its text; 1 until the text is drawn
    int quick_key;  // upper-case character that selects it, 0 for none
    link_node* prev;
    link_node* next;
};

// The first and last link of the page; null when it has none.
extern link_node* start_link;
extern link_node* end_link;

// Appended after end_link.
link_node* create_link_node(const char* target, int y, int x, int width, int quick_key);
// Releases node and all after it; the caller resets start_link and end_link.
void destroy_link_chain(link_node* node);

// The first link at or below row y whose column is at least x.
link_node* position_link_node(int y, int x);
// The link that starts at (y, x).
link_node* find_link_node(int y, int x);
// The link one, else two rows below in column x, else the one after the
// link at (y, x).
link_node* find_link_node_below(int y, int x);
// The same upwards.
link_node* find_link_node_above(int y, int x);
link_node* quick_key_link_node(int key);
