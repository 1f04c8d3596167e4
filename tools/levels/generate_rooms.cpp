// Room shapes for the generator: random unions of rectangles, chambers
// joined by corridors, and their placement on the board.
#include "generate_parts.h"

#include <algorithm>

namespace {

// Lower bound for each rectangle side in make_room, cut down to the room's own width or height
// when the room is thinner. It is also the smallest chamber side in make_chambers.
constexpr int MIN_ROOM_SIDE = 3;
constexpr int MIN_RECTANGLES = 2;
// random_below with EXTRA_RECTANGLES + 1 draws 0 to 3, so a room is built from 2 to 5 rectangles.
constexpr int EXTRA_RECTANGLES = 3; // up to this many more
constexpr int LONGEST_WALL_PIECE = 3;
constexpr int MIN_CHAMBERS = 2;
constexpr int MAX_CHAMBERS = 3;
constexpr int MAX_CHAMBER_HEIGHT = 5;

} // namespace

// std::mt19937_64 is fully specified, unlike the library distributions,
// so the same seed gives the same levels with any compiler.
int random_below(std::mt19937_64 *rng, int bound)
{
    // A bound of 0, 1 or less returns 0 without drawing, so such calls do not advance the
    // generator's stream.
    return bound <= 1 ? 0 : (int)((*rng)() % (uint64_t)bound);
}

int random_between(std::mt19937_64 *rng, int low, int high)
{
    // Both ends are inclusive: low 3 and high 5 give 3 + random_below(3), one of 3, 4 or 5. When
    // high is below low the result is low.
    return low + random_below(rng, high - low + 1);
}

int count_floor(const RoomMask &room)
{
    int floor = 0;
    for (const auto &row : room)
        for (bool cell : row) floor += cell;
    return floor;
}

// Labels each 4-connected floor region with a depth-first flood fill, then keeps only the largest.
// On a tie, max_element picks the region found first in row-major order. The mask must have at
// least one row. With no floor at all, sizes is empty, best comes out 0, no cell carries id 0, and
// the mask stays all wall.
void keep_largest_area(RoomMask *room)
{
    int height = (int)room->size(), width = (int)(*room)[0].size();
    std::vector<std::vector<int>> area(height, std::vector<int>(width, -1));
    std::vector<int> sizes;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            if (!(*room)[r][c] || area[r][c] >= 0) continue;
            int id = (int)sizes.size();
            sizes.push_back(0);
            std::vector<std::pair<int, int>> stack = {{r, c}};
            // A cell is labelled when pushed, not when popped, so it enters the stack once and is
            // counted once in sizes.
            area[r][c] = id;
            while (!stack.empty()) {
                auto [y, x] = stack.back();
                stack.pop_back();
                sizes[id]++;
                for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                    int ny = y + DIRECTION_ROW_STEP[d],
                        nx = x + DIRECTION_COLUMN_STEP[d];
                    if (ny < 0 || nx < 0 || ny >= height || nx >= width)
                        continue;
                    if (!(*room)[ny][nx] || area[ny][nx] >= 0) continue;
                    area[ny][nx] = id;
                    stack.push_back({ny, nx});
                }
            }
        }
    int best =
        (int)(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) (*room)[r][c] = area[r][c] == best;
}

std::vector<RoomSpot> floor_spots(const RoomMask &room)
{
    std::vector<RoomSpot> spots;
    for (int r = 0; r < (int)room.size(); r++)
        for (int c = 0; c < (int)room[r].size(); c++)
            if (room[r][c]) spots.push_back({r, c});
    return spots;
}

// A union of overlapping rectangles with short wall pieces dropped in,
// so rooms get alcoves, pillars and corridors rather than plain boxes.
RoomMask make_room(const Tier &tier, std::mt19937_64 *rng)
{
    int width = random_between(rng, tier.min_width, tier.max_width);
    int height = random_between(rng, tier.min_height, tier.max_height);
    RoomMask room(height, std::vector<bool>(width, false));
    int rectangles = MIN_RECTANGLES + random_below(rng, EXTRA_RECTANGLES + 1);
    for (int k = 0; k < rectangles; k++) {
        // The std::min keeps the lower bound at or below the upper one when the room is narrower
        // than MIN_ROOM_SIDE.
        int w = random_between(rng, std::min(MIN_ROOM_SIDE, width), width);
        int h = random_between(rng, std::min(MIN_ROOM_SIDE, height), height);
        // The first rectangle is always solid. Each later one has an even chance of becoming a
        // one-cell-wide strip, a row or a column at equal odds.
        if (k > 0 && random_below(rng, 2)) {
            // A corridor-like strip instead of a block of floor.
            if (random_below(rng, 2))
                h = 1;
            else
                w = 1;
        }
        // Offsets run from 0 to width - w and height - h, so the rectangle always fits inside the
        // mask.
        int left = random_below(rng, width - w + 1);
        int top = random_below(rng, height - h + 1);
        for (int r = top; r < top + h; r++)
            for (int c = left; c < left + w; c++) room[r][c] = true;
    }
    // One wall piece per floor_per_pillar floor cells. For example, 40 floor cells at 8 per piece
    // drop 5 pieces.
    int pieces = count_floor(room) / tier.floor_per_pillar;
    for (int k = 0; k < pieces; k++) {
        int r = random_below(rng, height), c = random_below(rng, width);
        int length = random_between(rng, 1, LONGEST_WALL_PIECE);
        bool across = random_below(rng, 2);
        for (int i = 0; i < length; i++) {
            // A piece runs right from its start when across is set, otherwise down. Cells past the
            // right or bottom edge are skipped, so a piece can end up shorter than length.
            int y = across ? r : r + i, x = across ? c + i : c;
            if (y < height && x < width) room[y][x] = false;
        }
    }
    // Strips may miss each other and wall pieces may cut the floor apart, so only the largest
    // connected area is kept as the room.
    keep_largest_area(&room);
    return room;
}

// Small rooms in a row joined by one-cell corridors. Every block has to
// travel the corridors single file with the ball behind it, which makes
// solutions long while keeping the number of positions small enough for
// an exact search.
RoomMask make_chambers(const Tier &tier, std::mt19937_64 *rng)
{
    int width = random_between(rng, tier.min_width, tier.max_width);
    int height = random_between(rng, tier.min_height, tier.max_height);
    RoomMask room(height, std::vector<bool>(width, false));
    int count = random_between(rng, MIN_CHAMBERS, MAX_CHAMBERS);
    // The width is split into count equal column bands, one chamber per band, left to right. Width
    // 14 with 3 chambers gives bands of 4.
    int slice = width / count;
    std::vector<RoomSpot> doors; // one cell in every chamber
    for (int k = 0; k < count; k++) {
        // Width runs from 3 to one less than the band. When the band is 4 or less the width is
        // always 3, and chambers in narrow bands can touch their neighbours.
        int w = random_between(rng, MIN_ROOM_SIDE,
                               std::max(MIN_ROOM_SIDE, slice - 1));
        int h = random_between(rng, MIN_ROOM_SIDE,
                               std::min(height, MAX_CHAMBER_HEIGHT));
        // The shift inside the band has a bound of at least 1. The next line pulls the chamber
        // back if it would pass the room's right edge.
        int left = k * slice + random_below(rng, std::max(1, slice - w));
        left = std::min(left, width - w);
        int top = random_below(rng, height - h + 1);
        for (int r = top; r < top + h; r++)
            for (int c = left; c < left + w; c++) room[r][c] = true;
        // The door is a random cell of this chamber; the corridors start and end at doors.
        doors.push_back(
            {top + random_below(rng, h), left + random_below(rng, w)});
    }
    // Joins each chamber's door to the next one's, so all chambers chain together in band order.
    for (int k = 0; k + 1 < count; k++) {
        // Across to a random column between the two, down or up, across.
        auto [row, column] = doors[k];
        auto [to_row, to_column] = doors[k + 1];
        int turn = random_between(rng, column, to_column);
        for (; column != turn; column++) room[row][column] = true;
        for (; row != to_row; row += row < to_row ? 1 : -1)
            room[row][column] = true;
        // This run includes the second door's column, so the corridor reaches that door.
        for (; column <= to_column; column++) room[row][column] = true;
    }
    // Unlike make_room, these pillars are single cells. One can cut a corridor, after which
    // keep_largest_area drops the part that lost its link.
    int pieces = count_floor(room) / tier.floor_per_pillar;
    for (int k = 0; k < pieces; k++)
        room[random_below(rng, height)][random_below(rng, width)] = false;
    keep_largest_area(&room);
    return room;
}

// Centres the room the way import does, walls hugging the floor.
PlacedRoom place_room(const RoomMask &room)
{
    // Finds the floor's bounding box. The box gets one wall cell on each side: floor columns 2 to
    // 7 give box_width 6 + 2 = 8. The room must have at least one floor cell.
    int height = (int)room.size(), width = (int)room[0].size();
    int top = height, bottom = -1, left = width, right = -1;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++)
            if (room[r][c]) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
    int box_width = right - left + 3, box_height = bottom - top + 3;
    // The box is centred in the visible area. The + 1 steps past the box's wall ring, so
    // first_column and first_row are where the first floor column and row land.
    int first_column =
        VISIBLE_FIRST_COLUMN + (VISIBLE_COLUMNS - box_width) / 2 + 1;
    int first_row = VISIBLE_FIRST_ROW + (VISIBLE_ROWS - box_height) / 2 + 1;

    PlacedRoom placed;
    placed.column_offset = first_column - left;
    placed.row_offset = first_row - top;
    placed.wall.assign(BOARD_CELLS, true);
    // Everything starts as ground, with the board's top row as bar ground. Floor cells are set
    // below, and walls only where they touch floor.
    placed.level.codes.fill(TERRAIN_GROUND);
    for (int column = 0; column < BOARD_COLUMNS; column++)
        placed.level.codes[record_position(column, 0)] = TERRAIN_BAR_GROUND;
    for (int r = top; r <= bottom; r++)
        for (int c = left; c <= right; c++) {
            if (!room[r][c]) continue;
            int cell =
                record_position(first_column + c - left, first_row + r - top);
            placed.wall[cell] = false;
            placed.floor.push_back(cell);
            placed.level.codes[cell] = TERRAIN_FLOOR;
        }
    // Every cell among a floor cell's eight neighbours that is not floor becomes a wall, diagonals
    // included. Farther cells keep their ground code, while placed.wall stays true for them.
    for (int cell : placed.floor)
        for (int dr = -1; dr <= 1; dr++)
            for (int dc = -1; dc <= 1; dc++) {
                int next = record_position(position_column(cell) + dc,
                                           position_row(cell) + dr);
                if (placed.wall[next]) placed.level.codes[next] = TERRAIN_WALL;
            }
    std::sort(placed.floor.begin(), placed.floor.end());
    return placed;
}
