// The table's undo history: the whole table before each change, and after
// each change undone, with the place of the last saved or loaded state, so
// that is_saved follows the steps.
#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "channel/channel.h"

constexpr std::size_t history_steps = 100;

struct TableRows {
    char rows[channel_count][channel_row_length + 1];
};

struct TableHistory {
    std::deque<TableRows> undo;   // before each step, the oldest first
    std::vector<TableRows> redo;  // after each step undone, the last undone last
    // undo.size() where the table was saved or loaded; -1 when no step leads
    // back there.
    long saved_at = 0;
};

TableRows table_copy();

// No steps; the table as it is counts as saved when is_saved says so.
void start_history(TableHistory& history);

// What a command may have done with the table besides changing it.
enum class TableUse { edits, saves, loads };

// After a command, from the table and is_saved it found: a change (or an
// edit that cleared is_saved) becomes a step; a save marks the state saved;
// a load starts a fresh history. is_saved stays as the command left it.
void follow_command(TableHistory& history, const TableRows& before, std::int16_t saved_before, TableUse use);

// Each puts the table back one step, and is_saved to whether that is the
// saved state; false when there is no step to take.
bool undo_change(TableHistory& history);
bool redo_change(TableHistory& history);
