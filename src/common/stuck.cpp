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

int axis_step(const StuckCheck &check, int axis)
{
    return cell_step(check.columns, axis == AXIS_ACROSS ? DIR_RIGHT : DIR_DOWN);
}

// Marks the wall lines of one axis: runs of cells along the axis, all with a
// wall on the same side across it, and walls at both ends. A block there can
// be pushed neither into the wall nor away from it (the ball would have to
// stand in the wall), and never past the ends.
void find_wall_lines(StuckCheck *check, int axis)
{
    int step = axis_step(*check, axis), across = axis_step(*check, 1 - axis);
    int cells = check->columns * check->rows;
    for (int cell = 0; cell < cells; cell++) {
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

// The freeze search: `path` holds the blocks taken as walls on the way here
// (a few at most, so a list beats a board-sized array cleared per call).
struct FreezeSearch {
    const StuckCheck &check;
    const std::vector<bool> &occupied;
    std::vector<int> path;
    std::vector<int> *frozen;
};

bool as_wall(const FreezeSearch &search, int cell)
{
    return search.check.wall[(size_t)cell] ||
           std::find(search.path.begin(), search.path.end(), cell) !=
               search.path.end();
}

bool frozen_block(FreezeSearch *search, int cell);

// Can the block at `cell` never move along `axis`? A neighbouring block
// counts as a wall when it is frozen itself with this one taken as a wall.
bool blocked_on_axis(FreezeSearch *search, int cell, int axis)
{
    const StuckCheck &check = search->check;
    int step = axis_step(check, axis);
    int before = cell - step, after = cell + step;
    if (as_wall(*search, before) || as_wall(*search, after)) return true;
    if (check.dead[(size_t)before] && check.dead[(size_t)after]) return true;
    for (int next : {before, after})
        if (search->occupied[(size_t)next] && frozen_block(search, next))
            return true;
    return false;
}

bool frozen_block(FreezeSearch *search, int cell)
{
    size_t kept = search->frozen->size();
    search->path.push_back(cell);
    bool stuck = blocked_on_axis(search, cell, AXIS_ACROSS) &&
                 blocked_on_axis(search, cell, AXIS_ALONG);
    search->path.pop_back();
    if (!stuck) {
        search->frozen->resize(kept);
        return false;
    }
    search->frozen->push_back(cell);
    return true;
}

} // namespace

void prepare_stuck_check(const Board &board, StuckCheck *check)
{
    *check = StuckCheck{};
    check->columns = board.columns;
    check->rows = board.rows;
    const int cells = count_cells(board);
    std::vector<bool> inside = inside_walls(board);
    check->wall.assign((size_t)cells, false);
    check->target.assign((size_t)cells, false);
    check->dead.assign((size_t)cells, false);
    for (auto &line : check->line) line.assign((size_t)cells, 0);
    std::vector<int> targets;
    for (int cell = 0; cell < cells; cell++) {
        // Everything the ball can never walk to is wall to a block.
        check->wall[(size_t)cell] = !inside[(size_t)cell];
        check->target[(size_t)cell] =
            inside[(size_t)cell] && board.target[(size_t)cell];
        if (check->target[(size_t)cell]) targets.push_back(cell);
    }
    // An area reaching the board's edge has no walls to stop a step off the
    // grid; nothing is checked there.
    for (int cell = 0; cell < cells; cell++) {
        int column = cell % board.columns, row = cell / board.columns;
        if (inside[(size_t)cell] &&
            (column == 0 || row == 0 || column == board.columns - 1 ||
             row == board.rows - 1)) {
            *check = StuckCheck{};
            check->open = true;
            return;
        }
    }
    std::vector<bool> reaches_target((size_t)cells, false);
    for (int goal : targets) {
        std::vector<int> distance =
            push_distances_to(check->wall, board.columns, goal);
        for (int cell = 0; cell < cells; cell++)
            if (distance[(size_t)cell] >= 0)
                reaches_target[(size_t)cell] = true;
    }
    for (int cell = 0; cell < cells; cell++)
        check->dead[(size_t)cell] =
            !check->wall[(size_t)cell] && !reaches_target[(size_t)cell];
    find_wall_lines(check, AXIS_ACROSS);
    find_wall_lines(check, AXIS_ALONG);
}

bool frozen_off_target(const StuckCheck &check,
                       const std::vector<bool> &occupied, int cell,
                       std::vector<int> *frozen)
{
    frozen->clear();
    FreezeSearch search{check, occupied, {}, frozen};
    if (!frozen_block(&search, cell)) return false;
    return std::any_of(frozen->begin(), frozen->end(),
                       [&](int block) { return !check.target[(size_t)block]; });
}

bool wall_line_overfull(const StuckCheck &check,
                        const std::vector<bool> &occupied, int cell)
{
    for (int axis : {AXIS_ACROSS, AXIS_ALONG}) {
        int line = check.line[axis][(size_t)cell];
        if (line == 0) continue;
        int step = axis_step(check, axis), blocks = 0;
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
    const int cells = check.columns * check.rows;
    // Unprepared, open, or prepared for a board of another size.
    if (check.open || cells == 0 || board.columns != check.columns ||
        board.rows != check.rows)
        return stuck;
    std::vector<bool> occupied((size_t)cells, false);
    for (int block : board.blocks)
        if (block >= 0 && block < cells) occupied[(size_t)block] = true;
    std::vector<bool> marked((size_t)cells, false);
    std::vector<int> frozen;
    for (int block : board.blocks) {
        if (block < 0 || block >= cells || check.wall[(size_t)block] ||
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
        if (block >= 0 && block < cells && marked[(size_t)block])
            stuck.push_back(block);
    return stuck;
}
