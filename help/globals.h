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

// Last line of the file first, so a name defined again wins; null when none.
extern global_node* global_list;

// A missing file leaves the list empty; lines without two commas are skipped.
void load_help_global_file();
// A copy of the value of name (release with std::free), or null.
char* get_global(const char* name);
void destory_global_chain(global_node* node);
void unload_help_global_file();
