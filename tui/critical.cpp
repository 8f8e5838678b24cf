#include <cstdlib>

#include "tui/assert.h"
#include "tui/keys.h"

unsigned* critical_key_list = nullptr;
int critical_key_count = 0;

void set_critical_key_list(const unsigned* key_list, int key_count)
{
    if (key_count <= 0) {
        critical_key_list = nullptr;
        critical_key_count = 0;
        return;
    }
    unsigned* copy =
        static_cast<unsigned*>(tcua_alloc(sizeof(unsigned) * std::size_t(key_count), tcua_banner, "MISC", __LINE__));
    for (int i = 0; i < key_count; ++i)
        copy[i] = key_list[i];
    critical_key_list = copy;
    critical_key_count = key_count;
}

void clear_critical_key_list()
{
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

namespace {

// Only ASCII letters fold: code page 437 bytes above 7Fh stay as they are.
char fold(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool begins_with(const char* entry, const char* prefix)
{
    for (; *prefix; ++prefix, ++entry)
        if (fold(*entry) != fold(*prefix))
            return false;
    return true;
}

}  // namespace

int find_prefix(const char* text, const char* const* list, int count)
{
    for (int i = 0; i < count; ++i)
        if (begins_with(list[i], text))
            return i + 1;
    return 0;
}
