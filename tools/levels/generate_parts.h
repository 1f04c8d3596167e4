// Shared by the generator's files: a band of the curve, room shapes, the
// seeded random numbers and the pull search that rates a room.
#ifndef DODUVEZA_GENERATE_PARTS_H
#define DODUVEZA_GENERATE_PARTS_H

#include "common/state_table.h"
#include "levels_core.h"

#include <random>
#include <utility>

// One band of the difficulty curve.
struct Tier {
    int levels;
    int min_blocks, max_blocks;
    int min_width, max_width; // room interior, walls excluded
    int min_height, max_height;
    int first_pushes, last_pushes; // aimed at; last 0 = as many as possible
    int candidates;
    int climb_steps;          // room and target changes tried
    size_t pull_states;       // cap on the pull search
    size_t final_pull_states; // cap for the room the climb ends on
    int floor_per_pillar;     // one inner wall piece per cells
    size_t forward_states;    // solver cap a picked level must meet
    bool chambers;            // rooms joined by narrow corridors
    int min_floor;            // besides the floor blocks need
};

using RoomMask = std::vector<std::vector<bool>>; // [row][column], true = floor
using RoomSpot = std::pair<int, int>;            // row, column inside the room

// A room set on the board: walls everywhere but its floor.
struct PlacedRoom {
    int column_offset = 0,
        row_offset = 0; // room column + offset = board column
    std::vector<bool> wall = std::vector<bool>(BOARD_CELLS, true); // all
                                                                   // but floor
    std::vector<int> floor;
    LevelCodes level; // walls and floor only
};

// generate_rooms.cpp
int random_below(std::mt19937_64 *rng, int bound);
int random_between(std::mt19937_64 *rng, int low, int high);
int count_floor(const RoomMask &room);
void keep_largest_area(RoomMask *room);
std::vector<RoomSpot> floor_spots(const RoomMask &room);
RoomMask make_room(const Tier &tier, std::mt19937_64 *rng);
RoomMask make_chambers(const Tier &tier, std::mt19937_64 *rng);
PlacedRoom place_room(const RoomMask &room);

// pull_search.cpp
void search_pulls(const PlacedRoom &room, const std::vector<int> &targets,
                  size_t cap, StateTable *table, std::vector<uint16_t> *depth);
bool level_from_position(const PlacedRoom &room,
                         const std::vector<int> &targets,
                         const StateTable &table, size_t index,
                         std::mt19937_64 *rng, LevelCodes *level);

#endif
