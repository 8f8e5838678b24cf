/*
 * Each step holds a whole table, so undo and redo need only copy channel_list out and back in.
 * follow_command runs after a command and decides whether it adds a step, marks the save point or
 * starts afresh; undo_change and redo_change share take_step with the two stacks exchanged.
 * saved_at is compared with the undo depth to set is_saved.
 */
#include "channel/history.h"

#include <cstring>

namespace {

void put_table_copy(const TableRows& t)
{
    for (int n = 0; n < channel_count; ++n)
        std::memcpy(channel_list[n], t.rows[n], sizeof t.rows[n]);
}

bool same_table(const TableRows& t)
{
    for (int n = 0; n < channel_count; ++n)
        if (std::memcmp(channel_list[n], t.rows[n], sizeof t.rows[n]) != 0)
            return false;
    return true;
}

long position(const TableHistory& h)
{
    return long(h.undo.size());
}

void add_step(TableHistory& h, const TableRows& before)
{
    // The steps undone are gone, and the saved state with them if it was one.
    if (h.saved_at > position(h))
        h.saved_at = -1;
    h.redo.clear();
    h.undo.push_back(before);
    if (h.undo.size() > history_steps) {
        h.undo.pop_front();
        // Dropping the oldest step shifts every position down by one: 40 becomes 39, while 0 and
        // -1 both give -1, as no step leads there now.
        h.saved_at = h.saved_at > 0 ? h.saved_at - 1 : -1;
    }
}

// The table becomes the last of from, and what it was goes onto to.
template <class From, class To>
bool take_step(From& from, To& to, const TableHistory& h)
{
    if (from.empty())
        return false;
    to.push_back(table_copy());
    put_table_copy(from.back());
    from.pop_back();
    // Read after both stacks have moved, so the depth is the one just reached: an undo from 3
    // steps compares 2 with saved_at.
    is_saved = position(h) == h.saved_at ? 1 : 0;
    return true;
}

}  // namespace

TableRows table_copy()
{
    TableRows t{};
    for (int n = 0; n < channel_count; ++n)
        std::memcpy(t.rows[n], channel_list[n], sizeof t.rows[n]);
    return t;
}

void start_history(TableHistory& history)
{
    history = TableHistory{};
    history.saved_at = is_saved ? 0 : -1;
}

void follow_command(TableHistory& history, const TableRows& before, std::int16_t saved_before, TableUse use)
{
    const bool changed = !same_table(before);
    switch (use) {
    case TableUse::loads:
        // Loading an identical table over one already saved keeps the steps.
        if (changed || (is_saved && !saved_before))
            start_history(history);
        break;
    case TableUse::saves:
        if (is_saved)
            history.saved_at = position(history);
        break;
    case TableUse::edits:
        if (changed || (saved_before && !is_saved))
            add_step(history, before);
        break;
    }
}

bool undo_change(TableHistory& history)
{
    return take_step(history.undo, history.redo, history);
}

bool redo_change(TableHistory& history)
{
    return take_step(history.redo, history.undo, history);
}
