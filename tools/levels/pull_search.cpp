// The pull search: from every solved position, breadth-first over pulls.
// A position first reached after d pulls needs exactly d pushes to solve.
#include "generate_parts.h"

#include <cstring>

// Breadth-first over pulls from every solved position; depth[i] is the
// optimal push count of position i. Stops adding at `cap` positions, which
// leaves every depth found exact.
void search_pulls(const PlacedRoom &room, const std::vector<int> &targets,
                  size_t cap, StateTable *table, std::vector<uint16_t> *depth)
{
    const int n = (int)targets.size();
    table->stride = n + 1;
    RegionScratch region;
    prepare_region(&region, &room.wall, BOARD_COLUMNS);
    uint8_t state[BOARD_CELLS];
    for (int i = 0; i < n; i++) {
        state[i] = (uint8_t)targets[i];
        region.occupied[targets[i]] = true;
    }
    std::array<bool, BOARD_CELLS> covered{};
    for (int cell : room.floor) {
        if (region.occupied[cell] || covered[cell]) continue;
        state[n] = (uint8_t)mark_region(&region, cell);
        for (int other : room.floor)
            if (in_region(region, other)) covered[other] = true;
        add_state(table, state);
        depth->push_back(0);
    }

    uint8_t current[BOARD_CELLS];
    for (size_t index = 0; index < count_states(*table); index++) {
        std::memcpy(current, state_at(*table, index), table->stride);
        region.occupied.assign(BOARD_CELLS, false);
        for (int i = 0; i < n; i++) region.occupied[current[i]] = true;
        mark_region(&region, current[n]);
        std::array<bool, BOARD_CELLS> reach{};
        for (int cell : room.floor) reach[cell] = in_region(region, cell);
        for (int i = 0; i < n; i++) {
            int block = current[i];
            for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                // The ball stands at `ball` beside the block and steps back
                // to `back`, drawing the block onto its own cell.
                int ball = block - POSITION_STEP[d];
                int back = ball - POSITION_STEP[d];
                if (!reach[ball] || room.wall[back] || region.occupied[back])
                    continue;
                region.occupied[block] = false;
                region.occupied[ball] = true;
                int named = mark_region(&region, back);
                region.occupied[ball] = false;
                region.occupied[block] = true;
                std::memcpy(state, current, n);
                state[i] = (uint8_t)ball;
                std::sort(state, state + n);
                state[n] = (uint8_t)named;
                if (find_state(*table, state) >= 0) continue;
                if (count_states(*table) >= cap) return;
                add_state(table, state);
                depth->push_back((uint16_t)((*depth)[index] + 1));
            }
        }
    }
}

// Turns position `index` into a level when no block starts on a target
// and the ball's region has a cell off the targets.
bool level_from_position(const PlacedRoom &room,
                         const std::vector<int> &targets,
                         const StateTable &table, size_t index,
                         std::mt19937_64 *rng, LevelCodes *level)
{
    const int n = (int)targets.size();
    const uint8_t *state = state_at(table, index);
    std::array<bool, BOARD_CELLS> is_target{};
    for (int cell : targets) is_target[cell] = true;
    RegionScratch region;
    prepare_region(&region, &room.wall, BOARD_COLUMNS);
    for (int i = 0; i < n; i++) {
        if (is_target[state[i]]) return false;
        region.occupied[state[i]] = true;
    }
    mark_region(&region, state[n]);
    std::vector<int> starts;
    for (int cell : room.floor)
        if (in_region(region, cell) && !is_target[cell]) starts.push_back(cell);
    if (starts.empty()) return false;
    *level = room.level;
    for (int cell : targets) level->codes[cell] = TERRAIN_TARGET;
    for (int i = 0; i < n; i++) level->codes[state[i]] = OBJECT_BLOCK;
    level->codes[starts[random_below(rng, (int)starts.size())]] =
        LEVEL_CODE_START;
    return true;
}
