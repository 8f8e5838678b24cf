/*
 * Loads the definitions of HELP.GLB into a linked list and hands out copies of their values by
 * name. Loading puts each definition at the head, so a search from the head meets the latest line
 * for a name first. Loading adds to whatever global_list holds, so a caller that wants a fresh set
 * has to empty the list beforehand.
 */
#include "help/globals.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/help_text.h"
#include "platform/dos/file.h"
#include "tui/assert.h"

global_node* global_list = nullptr;

namespace {

// One line, NAME,KIND,VALUE, as the newest definition. The node is in the
// list before its texts are copied, so nothing is lost to the assertion.
void add_definition(std::string& line)
{
    const std::size_t first = line.find(',');
    const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos)
        return;
    // In NAME,,VALUE second equals first + 1, so the kind is '\0'; a longer kind keeps its first
    // character.
    auto* node = static_cast<global_node*>(tcua_alloc(sizeof(global_node), help_banner, "MISCHELP", __LINE__));
    *node = {nullptr, second > first + 1 ? line[first + 1] : '\0', nullptr, global_list};
    global_list = node;
    line[first] = '\0';
    node->name = help_copy(line.c_str(), __LINE__);
    node->value = help_copy(line.c_str() + second + 1, __LINE__);
}

}  // namespace

void load_help_global_file()
{
    dos::File* in = dos::fopen(help_global_file, "rt");
    if (!in)
        return;
    // The lines are gathered first so that the file is already closed when an allocation in
    // add_definition raises the assertion.
    std::vector<std::string> lines;
    char line[help_line_size];
    while (dos::fgets(line, help_line_size - 1, in)) {
        line[std::strcspn(line, "\n")] = '\0';
        lines.emplace_back(line);
    }
    dos::fclose(in);
    for (std::string& l : lines)
        add_definition(l);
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
