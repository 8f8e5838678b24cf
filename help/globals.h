// Module MISCHELP: the globals of HELP.GLB, named texts that chapters insert
// with ^G. A line reads NAME,KIND,VALUE; the value runs to the end of the
// line, commas and all.
#pragma once

struct global_node {
    char* name;   // own copy
    char kind;    // kept, not interpreted
    char* value;  // own copy
    global_node* next;
};

// Read from the current folder.
constexpr char help_global_file[] = "HELP.GLB";
// It is read whole at every F1; a longer file is refused rather than let a
// stray log or image of that name cost the memory and the wait.
constexpr long max_help_global_bytes = 1L << 20;

// Last line of the file first, so a name defined again wins; null when none.
extern global_node* global_list;

// A missing file leaves the list empty; lines without two commas are skipped.
// False, the list empty, when the file is there but longer than
// max_help_global_bytes.
bool load_help_global_file();
// A copy of the value of name (release with std::free), or null.
char* get_global(const char* name);
void destory_global_chain(global_node* node);
void unload_help_global_file();
