// Blocks a push has lost for good, found by rules cheap enough to run after
// every push of play and on every position the solver stores:
//   dead cell   a block off target where no push, with the other blocks
//               away, ever brings it to a target;
//   frozen      a block that can move along neither axis (walls, dead
//               cells on both sides, or neighbours frozen themselves)
//               together with a block of its group off target: the two by
//               two squares of blocks and walls are the plainest case;
//   wall line   a stretch of floor along a wall, closed at both ends, that
//               a block pushed into it can never leave, holding more blocks
//               than targets.
// Each rule only ever says "lost" of a position that is lost, so a player
// following a solution is never told so.
#include "solve.h"

#include <algorithm>

namespace {

constexpr int AXIS_ACROSS = 0; // left and right
constexpr int AXIS_ALONG = 1;  // up and down

int axis_step(int axis)
{
    return axis == AXIS_ACROSS ? POSITION_STEP[DIR_RIGHT]
                               : POSITION_STEP[DIR_DOWN];
}

// Marks the wall lines of one axis: runs of cells along the axis, all with a
// wall on the same side across it, and walls at both ends. A block there can
// be pushed neither into the wall nor away from it (the ball would have to
// stand in the wall), and never past the ends.
void find_wall_lines(StuckCheck *check, int axis)
{
    int step = axis_step(axis), across = axis_step(1 - axis);
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (check->wall[(size_t)cell] || check->line[axis][(size_t)cell] != 0)
            continue;
        // Only the first cell of a run starts one.
        if (!check->wall[(size_t)(cell - step)]) continue;
        for (int side : {-across, across}) {
            int end = cell;
            while (!check->wall[(size_t)end] &&
                   check->wall[(size_t)(end + side)])
                end += step;
            if (!check->wall[(size_t)end] || end == cell) continue;
            int line = (int)check->line_targets.size() + 1, targets = 0;
            for (int at = cell; at != end; at += step) {
                check->line[axis][(size_t)at] = (short)line;
                targets += check->target[(size_t)at];
            }
            check->line_targets.push_back(targets);
            break;
        }
    }
}

bool frozen_block(const StuckCheck &check,
                  const std::array<bool, BOARD_CELLS> &occupied,
                  std::array<bool, BOARD_CELLS> *as_wall, int cell,
                  std::vector<int> *frozen);

// Can the block at `cell` never move along `axis`? A neighbouring block
// counts as a wall when it is frozen itself with this one taken as a wall.
bool blocked_on_axis(const StuckCheck &check,
                     const std::array<bool, BOARD_CELLS> &occupied,
                     std::array<bool, BOARD_CELLS> *as_wall, int cell, int axis,
                     std::vector<int> *frozen)
{
    int step = axis_step(axis);
    int before = cell - step, after = cell + step;
    if (check.wall[(size_t)before] || (*as_wall)[(size_t)before] ||
        check.wall[(size_t)after] || (*as_wall)[(size_t)after])
        return true;
    if (check.dead[(size_t)before] && check.dead[(size_t)after]) return true;
    for (int next : {before, after})
        if (occupied[(size_t)next] &&
            frozen_block(check, occupied, as_wall, next, frozen))
            return true;
    return false;
}

bool frozen_block(const StuckCheck &check,
                  const std::array<bool, BOARD_CELLS> &occupied,
                  std::array<bool, BOARD_CELLS> *as_wall, int cell,
                  std::vector<int> *frozen)
{
    size_t kept = frozen->size();
    (*as_wall)[(size_t)cell] = true;
    bool stuck =
        blocked_on_axis(check, occupied, as_wall, cell, AXIS_ACROSS, frozen) &&
        blocked_on_axis(check, occupied, as_wall, cell, AXIS_ALONG, frozen);
    (*as_wall)[(size_t)cell] = false;
    if (!stuck) {
        frozen->resize(kept);
        return false;
    }
    frozen->push_back(cell);
    return true;
}

} // namespace

void prepare_stuck_check(const Board &board, StuckCheck *check)
{
    *check = StuckCheck{};
    std::array<bool, BOARD_CELLS> inside = inside_walls(board);
    std::vector<int> targets;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        // Everything the ball can never walk to is wall to a block.
        check->wall[(size_t)cell] = !inside[(size_t)cell];
        check->target[(size_t)cell] =
            inside[(size_t)cell] && board.target[(size_t)cell];
        if (check->target[(size_t)cell]) targets.push_back(cell);
    }
    // An area reaching the board's edge has no walls to stop a step off the
    // grid; nothing is checked there.
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        int column = position_column(cell), row = position_row(cell);
        if (inside[(size_t)cell] &&
            (column == 0 || row == 0 || column == BOARD_COLUMNS - 1 ||
             row == BOARD_ROWS - 1)) {
            *check = StuckCheck{};
            check->open = true;
            return;
        }
    }
    std::array<bool, BOARD_CELLS> reaches_target{};
    for (int goal : targets) {
        std::vector<int> distance = push_distances_to(check->wall, goal);
        for (int cell = 0; cell < BOARD_CELLS; cell++)
            if (distance[(size_t)cell] >= 0)
                reaches_target[(size_t)cell] = true;
    }
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        check->dead[(size_t)cell] =
            !check->wall[(size_t)cell] && !reaches_target[(size_t)cell];
    find_wall_lines(check, AXIS_ACROSS);
    find_wall_lines(check, AXIS_ALONG);
}

bool frozen_off_target(const StuckCheck &check,
                       const std::array<bool, BOARD_CELLS> &occupied, int cell,
                       std::vector<int> *frozen)
{
    std::array<bool, BOARD_CELLS> as_wall{};
    frozen->clear();
    if (!frozen_block(check, occupied, &as_wall, cell, frozen)) return false;
    return std::any_of(frozen->begin(), frozen->end(),
                       [&](int block) { return !check.target[(size_t)block]; });
}

bool wall_line_overfull(const StuckCheck &check,
                        const std::array<bool, BOARD_CELLS> &occupied, int cell)
{
    for (int axis : {AXIS_ACROSS, AXIS_ALONG}) {
        int line = check.line[axis][(size_t)cell];
        if (line == 0) continue;
        int step = axis_step(axis), blocks = 0;
        int first = cell;
        while (check.line[axis][(size_t)(first - step)] == line) first -= step;
        for (int at = first; check.line[axis][(size_t)at] == line; at += step)
            blocks += occupied[(size_t)at];
        if (blocks > check.line_targets[(size_t)line - 1]) return true;
    }
    return false;
}

std::vector<int> find_stuck_blocks(const StuckCheck &check, const Board &board)
{
    std::vector<int> stuck;
    if (check.open) return stuck;
    std::array<bool, BOARD_CELLS> occupied{};
    for (int block : board.blocks)
        if (block >= 0 && block < BOARD_CELLS) occupied[(size_t)block] = true;
    std::array<bool, BOARD_CELLS> marked{};
    std::vector<int> frozen;
    for (int block : board.blocks) {
        if (block < 0 || block >= BOARD_CELLS || check.wall[(size_t)block] ||
            marked[(size_t)block])
            continue;
        if (check.target[(size_t)block]) {
            // On a target it is lost only with others: its frozen group or
            // its wall line shows the block off target that is.
            continue;
        }
        if (check.dead[(size_t)block] ||
            wall_line_overfull(check, occupied, block) ||
            frozen_off_target(check, occupied, block, &frozen))
            marked[(size_t)block] = true;
    }
    for (int block : board.blocks)
        if (block >= 0 && block < BOARD_CELLS && marked[(size_t)block])
            stuck.push_back(block);
    return stuck;
}
