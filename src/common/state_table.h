// Shared by the solver and the generator: a compact hash set of positions
// (sorted block cells plus the smallest cell of the ball's region, each in
// as few bytes as the board's cells need) and the flood fill that finds
// that region.
#ifndef DODUVEZA_STATE_TABLE_H
#define DODUVEZA_STATE_TABLE_H

#include "solve.h"

#include <algorithm>
#include <cstring>

constexpr uint32_t EMPTY_SLOT = 0; // slots hold position index + 1
constexpr size_t FIRST_TABLE_SIZE = 1 << 16;
constexpr uint64_t HASH_MULTIPLIER = 0x9E3779B97F4A7C15ULL;
constexpr int HASH_FINAL_SHIFT = 29;

struct StateTable {
    size_t stride = 0;         // bytes per position
    std::vector<uint8_t> pool; // positions back to back
    std::vector<uint32_t> slots =
        std::vector<uint32_t>(FIRST_TABLE_SIZE, EMPTY_SLOT);
};

inline size_t count_states(const StateTable &table)
{
    return table.stride ? table.pool.size() / table.stride : 0;
}

inline const uint8_t *state_at(const StateTable &table, size_t index)
{
    return &table.pool[index * table.stride];
}

inline uint64_t hash_state(const uint8_t *state, size_t stride)
{
    uint64_t h = 0;
    for (size_t i = 0; i < stride; i++) h = (h ^ state[i]) * HASH_MULTIPLIER;
    return h ^ (h >> HASH_FINAL_SHIFT);
}

// The slot holding `state`, or the empty slot where it belongs.
inline size_t find_slot(const StateTable &table, const uint8_t *state)
{
    size_t mask = table.slots.size() - 1;
    size_t slot = hash_state(state, table.stride) & mask;
    while (table.slots[slot] != EMPTY_SLOT) {
        if (std::memcmp(state_at(table, table.slots[slot] - 1), state,
                        table.stride) == 0)
            break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

// Index of `state` when stored already, otherwise -1.
inline long long find_state(const StateTable &table, const uint8_t *state)
{
    uint32_t entry = table.slots[find_slot(table, state)];
    return entry == EMPTY_SLOT ? -1 : (long long)entry - 1;
}

inline void grow_slots(StateTable *table)
{
    std::vector<uint32_t> bigger(table->slots.size() * 2, EMPTY_SLOT);
    size_t mask = bigger.size() - 1;
    for (uint32_t entry : table->slots) {
        if (entry == EMPTY_SLOT) continue;
        size_t slot =
            hash_state(state_at(*table, entry - 1), table->stride) & mask;
        while (bigger[slot] != EMPTY_SLOT) slot = (slot + 1) & mask;
        bigger[slot] = entry;
    }
    table->slots.swap(bigger);
}

// Stores a position known to be new and returns its index.
inline uint32_t add_state(StateTable *table, const uint8_t *state)
{
    // Keep the table at most half full so probes stay short.
    if ((count_states(*table) + 1) * 2 > table->slots.size()) grow_slots(table);
    size_t slot = find_slot(*table, state);
    uint32_t index = (uint32_t)count_states(*table);
    table->pool.insert(table->pool.end(), state, state + table->stride);
    table->slots[slot] = index + 1;
    return index;
}

// Scratch for region flood fills over a fixed set of walls on a board
// `columns` wide; prepare_region sizes it.
struct RegionScratch {
    const std::vector<bool> *wall = nullptr;
    int columns = 0;
    std::vector<bool> occupied;
    std::vector<uint32_t> mark;
    std::vector<int> stack;
    uint32_t stamp = 0;
};

inline void prepare_region(RegionScratch *scratch,
                           const std::vector<bool> *wall, int columns)
{
    scratch->wall = wall;
    scratch->columns = columns;
    scratch->occupied.assign(wall->size(), false);
    scratch->mark.assign(wall->size(), 0);
    scratch->stack.reserve(wall->size());
    scratch->stamp = 0;
}

// Marks the ball's region from `from` (mark == stamp) and returns its
// smallest cell, which names the region. The walls close the region, so a
// step never leaves the board.
inline int mark_region(RegionScratch *scratch, int from)
{
    scratch->stamp++;
    int smallest = from;
    std::vector<int> &stack = scratch->stack;
    stack.clear();
    stack.push_back(from);
    scratch->mark[(size_t)from] = scratch->stamp;
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        smallest = std::min(smallest, cell);
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + cell_step(scratch->columns, d);
            if ((*scratch->wall)[(size_t)next] ||
                scratch->occupied[(size_t)next] ||
                scratch->mark[(size_t)next] == scratch->stamp)
                continue;
            scratch->mark[(size_t)next] = scratch->stamp;
            stack.push_back(next);
        }
    }
    return smallest;
}

inline bool in_region(const RegionScratch &scratch, int cell)
{
    return scratch.mark[(size_t)cell] == scratch.stamp;
}

#endif
