/*
 * Grows a field's history by building a pointer array one longer, with a heap copy of the new text
 * in front.
 */
#include "tui/history.h"

#include <cstdlib>
#include <cstring>

#include "tui/assert.h"

namespace {

char* copy_text(const char* text)
{
    const std::size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(tcua_alloc(n, tcua_banner, "HISTORY", __LINE__));
    std::memcpy(copy, text, n);
    return copy;
}

}  // namespace

void add_history(History* history, const char* text)
{
    // Only the newest entry is compared, so an older duplicate stays.
    if (history->count > 0 && std::strcmp(history->list[0], text) == 0)
        return;
    auto** list = static_cast<char**>(
        tcua_alloc(sizeof(char*) * std::size_t(history->count + 1), tcua_banner, "HISTORY", __LINE__));
    list[0] = copy_text(text);
    for (int i = 0; i < history->count; ++i)
        list[i + 1] = history->list[i];
    // Frees the old array alone; its strings now belong to the new one.
    std::free(history->list);
    history->list = list;
    const int length = int(std::strlen(text));
    if (history->count == 0 || length > history->max_strlen)
        history->max_strlen = length;
    ++history->count;
}
