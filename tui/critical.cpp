/*
 * Holds the keys that end input in the current dialog, and the list searches that go with them.
 * Both searches return a position counted from 1, so 0 can mean not found.
 */
#include <cstdlib>

#include "tui/assert.h"
#include "tui/keys.h"
#include "tui/text_case.h"

unsigned* critical_key_list = nullptr;
int critical_key_count = 0;

void set_critical_key_list(const unsigned* key_list, int key_count)
{
    if (key_count <= 0) {
        critical_key_list = nullptr;
        critical_key_count = 0;
        return;
    }
    // The earlier list is not freed here, because create_dialog has saved its pointer and
    // remove_dialog puts it back.
    unsigned* copy =
        static_cast<unsigned*>(tcua_alloc(sizeof(unsigned) * std::size_t(key_count), tcua_banner, "MISC", __LINE__));
    for (int i = 0; i < key_count; ++i)
        copy[i] = key_list[i];
    critical_key_list = copy;
    critical_key_count = key_count;
}

void clear_critical_key_list()
{
    // Freeing null is harmless, so an empty list needs no special case.
    std::free(critical_key_list);
    critical_key_list = nullptr;
    critical_key_count = 0;
}

int is_member(unsigned key, const unsigned* list, int count)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == key)
            return i + 1;
    return 0;
}

int find_prefix(const char* text, const char* const* list, int count)
{
    // The first matching entry wins, so order matters when several match.
    for (int i = 0; i < count; ++i)
        if (begins_ignoring_case(list[i], text))
            return i + 1;
    return 0;
}
