#include "help/globals.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "help/help_file.h"
#include "help/help_text.h"
#include "platform/dos/file.h"
#include "tui/assert.h"

global_node* global_list = nullptr;

namespace {

// One line, NAME,KIND,VALUE, as the newest definition. The node is in the
// list before its texts are copied, so nothing is lost to the assertion.
void add_definition(char* line)
{
    char* const first = std::strchr(line, ',');
    char* const second = first ? std::strchr(first + 1, ',') : nullptr;
    if (!second)
        return;
    auto* node = static_cast<global_node*>(tcua_alloc(sizeof(global_node), help_banner, "MISCHELP", __LINE__));
    *node = {nullptr, second > first + 1 ? first[1] : '\0', nullptr, global_list};
    global_list = node;
    *first = '\0';
    node->name = help_copy(line, __LINE__);
    node->value = help_copy(second + 1, __LINE__);
}

}  // namespace

bool load_help_global_file()
{
    dos::File* in = dos::fopen(help_global_file, "rt");
    if (!in)
        return true;
    const long length = dos::filelength(in);
    if (length < 0 || length > max_help_global_bytes) {
        dos::fclose(in);
        return false;
    }
    // The lines one after another, each ended by its NUL, so the file is
    // closed before any definition is built: the file is read whole either
    // way, and this holds it in about its own size.
    std::string lines;
    lines.reserve(std::size_t(length));
    char line[help_line_size];
    while (dos::fgets(line, help_line_size - 1, in)) {
        line[std::strcspn(line, "\n")] = '\0';
        lines.append(line, std::strlen(line) + 1);
    }
    dos::fclose(in);
    for (std::size_t at = 0; at < lines.size();) {
        char* const stored = &lines[at];
        at += std::strlen(stored) + 1;  // before the line is taken apart
        add_definition(stored);
    }
    return true;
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
