#include "help/globals.h"

#include <cstdlib>
#include <cstring>

#include "help/help_file.h"
#include "help/help_text.h"
#include "platform/dos/file.h"
#include "tui/assert.h"

global_node* global_list = nullptr;

void load_help_global_file()
{
    dos::File* in = dos::fopen(help_global_file, "rt");
    if (!in)
        return;
    char line[help_line_size];
    while (dos::fgets(line, help_line_size - 1, in)) {
        line[std::strcspn(line, "\n")] = '\0';
        char* first = std::strchr(line, ',');
        char* second = first ? std::strchr(first + 1, ',') : nullptr;
        if (!second)
            continue;
        auto* node = static_cast<global_node*>(tcua_alloc(sizeof(global_node), help_banner, "MISCHELP", __LINE__));
        *first = '\0';
        node->name = help_copy(line, __LINE__);
        node->kind = first[1] == ',' ? '\0' : first[1];
        node->value = help_copy(second + 1, __LINE__);
        node->next = global_list;
        global_list = node;
    }
    dos::fclose(in);
}

char* get_global(const char* name)
{
    for (const global_node* node = global_list; node; node = node->next)
        if (std::strcmp(node->name, name) == 0)
            return help_copy(node->value, __LINE__);
    return nullptr;
}

void destory_global_chain(global_node* node)
{
    while (node) {
        global_node* next = node->next;
        std::free(node->name);
        std::free(node->value);
        std::free(node);
        node = next;
    }
}

void unload_help_global_file()
{
    destory_global_chain(global_list);
    global_list = nullptr;
}
