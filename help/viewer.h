// The help viewer: it takes the whole screen, shows the chapter a link
// names, follows links level by level and gives the screen back on Esc.
#pragma once
#include "tui/history.h"

// Levels open at once, over all viewers; a link, a function key or a search
// that would open one more is refused with "not enough free memory".
constexpr int max_help_levels = 64;
extern int help_levels;

// The one entry into online help; link as split_hypertext_link reads it,
// completed from help_file and its front chapter "*".
void help_system(const char* link);

// One level. Esc to close the viewer, Backspace to go back, -1 after an
// error message.
int help(int depth, const char* link, const char* default_file, const char* default_chapter);

// Shows the chapter from *top on and reads keys; *top, *link_y and
// *link_x are the page and the link to select, in and out. The match on
// search_line (-1 for none) is marked on the first drawing. The key that
// ended it goes to *key; the result is the link to open next (release with
// std::free), or null.
char* dialog_help(const char* file, long offset, int lines, int* top, int* link_y, int* link_x, int search_line,
                  const char* search, unsigned* key);

// The names chosen with F7 in the viewer's file prompt.
extern History hfile_history;

// The SEARCH dialog over text (81 bytes), which gets the text entered
// unless it is left with Esc. Returns the key that closed it.
unsigned hsearch_panel(char* text);
