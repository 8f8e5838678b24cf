// Module HISTORY: earlier entries of a string field, the newest first, and
// the panel that offers them on Down.
#pragma once

struct _history_data {
    int count;       // entries, 0 when empty
    int max_strlen;  // length of the longest entry ever added
    char** list;     // count heap copies, the newest first
};
using History = _history_data;

// Adds a copy of text as the newest entry, unless it equals the newest one.
void add_history(History* history, const char* text);

// The HISTORY dialog over the entries. Returns 1 when it copied the chosen
// entry (at most field_size characters) into field, else 0.
int history_panel(char* field, int field_size, History* history);
