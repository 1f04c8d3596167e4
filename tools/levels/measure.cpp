// Figures a level is judged by (sealed start, openings, block changes,
// filler blocks, unused pockets) and the rules a shipped set must keep.
//
// Rules of the shipped set, checked by judge_set:
//  - every level valid and solved;
//  - levels 1 to TEACHING_LEVELS hold at most TEACHING_MOST_BLOCKS blocks;
//  - after the teaching levels, no level opens with more than
//    MOST_FORCED_OPENING forced pushes;
//  - at most SET_MOST_SEALED_STARTS levels start with the ball sealed in;
//  - at most SET_MOST_FILLER_BLOCKS filler blocks in the whole set;
//  - at most SET_MOST_UNUSED_POCKETS unused pocket cells in the whole set;
//  - after the teaching levels, the fewest pushes of one level is never
//    more than MOST_PUSH_RATIO times that of the level before;
//  - the last FINAL_LEVELS levels hold at least FINAL_LEAST_BLOCKS blocks
//    and need at least FINAL_LEAST_PUSHES pushes.
#include "levels_core.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int NO_BLOCK = -1;
constexpr int POCKET_WALLS = 3;           // walls round a dead-end cell

// The cells the ball reaches from `ball` without pushing.
std::array<bool, BOARD_CELLS> walkable_from(const Board &board,
                                            const std::array<bool, BOARD_CELLS> &occupied,
                                            int ball)
{
    std::array<bool, BOARD_CELLS> seen{};
    std::vector<int> stack = {ball};
    seen[ball] = true;
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + POSITION_STEP[d];
            if (board.wall[next] || occupied[next] || seen[next]) continue;
            seen[next] = true;
            stack.push_back(next);
        }
    }
    return seen;
}

// Cells from which no target can ever be reached by pushing.
std::array<bool, BOARD_CELLS> dead_cells(const Board &board)
{
    std::array<bool, BOARD_CELLS> dead;
    dead.fill(true);
    for (int goal = 0; goal < BOARD_CELLS; goal++) {
        if (!board.target[goal]) continue;
        std::vector<int> distance = push_distances_to(board.wall, goal);
        for (int cell = 0; cell < BOARD_CELLS; cell++)
            if (distance[cell] >= 0) dead[cell] = false;
    }
    return dead;
}

struct Push {
    int from;
    int direction;
};

// Pushes the ball can make from here that do not put a block where it can
// never reach a target.
std::vector<Push> opening_pushes(const Board &board,
                                 const std::array<bool, BOARD_CELLS> &dead,
                                 const std::array<bool, BOARD_CELLS> &occupied, int ball)
{
    std::array<bool, BOARD_CELLS> reach = walkable_from(board, occupied, ball);
    std::vector<Push> pushes;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!occupied[cell]) continue;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int behind = cell - POSITION_STEP[d], ahead = cell + POSITION_STEP[d];
            if (!reach[behind] || board.wall[ahead] || occupied[ahead] || dead[ahead])
                continue;
            pushes.push_back({cell, d});
        }
    }
    return pushes;
}

bool all_blocks_home(const Board &board, const std::array<bool, BOARD_CELLS> &occupied)
{
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (occupied[cell] && !board.target[cell]) return false;
    return true;
}

// Pushes made from the start while each position offers only one.
int count_forced_opening(const Board &board, const std::array<bool, BOARD_CELLS> &dead,
                         int limit)
{
    std::array<bool, BOARD_CELLS> occupied{};
    for (int cell : board.blocks) occupied[cell] = true;
    int ball = board.ball, forced = 0;
    while (forced < limit && !all_blocks_home(board, occupied)) {
        std::vector<Push> pushes = opening_pushes(board, dead, occupied, ball);
        if (pushes.size() != 1) break;
        occupied[pushes[0].from] = false;
        occupied[pushes[0].from + POSITION_STEP[pushes[0].direction]] = true;
        ball = pushes[0].from;
        forced++;
    }
    return forced;
}

bool is_pocket(const Board &board, const std::vector<bool> &inside, int cell)
{
    if (!inside[cell] || board.target[cell]) return false;
    int walls = 0;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) walls += board.wall[cell + POSITION_STEP[d]];
    return walls >= POCKET_WALLS;
}

// Replays the solution and notes which block each push moves, how often,
// and every cell a block or the ball stood on.
void follow_solution(const Board &board, const std::string &lurd, LevelFigures *figures,
                     std::vector<bool> *entered)
{
    std::array<int, BOARD_CELLS> block_at;
    block_at.fill(NO_BLOCK);
    std::vector<int> pushes_of(board.blocks.size(), 0);
    for (size_t k = 0; k < board.blocks.size(); k++) {
        block_at[board.blocks[k]] = (int)k;
        (*entered)[board.blocks[k]] = true;
    }
    int ball = board.ball, last_pushed = NO_BLOCK;
    (*entered)[ball] = true;
    for (char letter : lurd) {
        int direction = direction_of_letter(letter);
        if (direction == DIR_NONE) return;
        ball += POSITION_STEP[direction];
        (*entered)[ball] = true;
        int block = block_at[ball];
        if (block == NO_BLOCK) continue;
        int beyond = ball + POSITION_STEP[direction];
        block_at[beyond] = block;
        block_at[ball] = NO_BLOCK;
        (*entered)[beyond] = true;
        pushes_of[block]++;
        if (last_pushed != NO_BLOCK && last_pushed != block) figures->block_changes++;
        last_pushed = block;
    }
    if (board.blocks.size() < FILLER_LEAST_BLOCKS) return;
    for (int count : pushes_of)
        if (count <= FILLER_MOST_PUSHES) figures->filler_blocks++;
}

} // namespace

LevelFigures measure_level(const Board &board, const SolveResult &result)
{
    LevelFigures figures;
    figures.blocks = (int)board.blocks.size();
    figures.pushes = result.pushes;
    figures.moves = result.moves;
    figures.states = result.states;
    figures.solved = result.status == SolveStatus::solved;

    std::array<bool, BOARD_CELLS> occupied{};
    for (int cell : board.blocks) occupied[cell] = true;
    figures.sealed_start = true;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
        int next = board.ball + POSITION_STEP[d];
        if (!board.wall[next] && !occupied[next]) figures.sealed_start = false;
    }
    std::array<bool, BOARD_CELLS> dead = dead_cells(board);
    figures.openings = (int)opening_pushes(board, dead, occupied, board.ball).size();
    figures.forced_opening = count_forced_opening(board, dead, std::max(1, result.pushes));
    if (!figures.solved) return figures;

    std::vector<bool> entered(BOARD_CELLS, false);
    follow_solution(board, result.lurd, &figures, &entered);
    bool touches_edge = false;
    std::vector<bool> inside = reach_through_non_walls(board, board.ball, &touches_edge);
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (is_pocket(board, inside, cell) && !entered[cell]) figures.unused_pockets.push_back(cell);
    return figures;
}

std::vector<std::string> judge_set(const std::vector<LevelFigures> &levels)
{
    std::vector<std::string> broken;
    auto level_name = [](size_t k) { return "level " + std::to_string(k + 1); };
    int sealed = 0, filler = 0, pockets = 0;
    for (size_t k = 0; k < levels.size(); k++) {
        const LevelFigures &level = levels[k];
        if (!level.solved) broken.push_back(level_name(k) + ": not solved");
        if ((int)k < TEACHING_LEVELS && level.blocks > TEACHING_MOST_BLOCKS)
            broken.push_back(level_name(k) + ": " + std::to_string(level.blocks) +
                             " blocks in a teaching level");
        if ((int)k >= TEACHING_LEVELS && level.forced_opening > MOST_FORCED_OPENING)
            broken.push_back(level_name(k) + ": opens with " +
                             std::to_string(level.forced_opening) + " forced pushes");
        sealed += level.sealed_start;
        filler += level.filler_blocks;
        pockets += (int)level.unused_pockets.size();
        // A drop is a breather and welcome; only a climb is limited.
        if ((int)k > TEACHING_LEVELS && level.solved && levels[k - 1].solved &&
            level.pushes > levels[k - 1].pushes * MOST_PUSH_RATIO)
            broken.push_back(level_name(k) + ": " + std::to_string(level.pushes) +
                             " pushes after " + std::to_string(levels[k - 1].pushes));
        if (k + FINAL_LEVELS >= levels.size() &&
            (level.blocks < FINAL_LEAST_BLOCKS || level.pushes < FINAL_LEAST_PUSHES))
            broken.push_back(level_name(k) + ": a final level with " +
                             std::to_string(level.blocks) + " blocks and " +
                             std::to_string(level.pushes) + " pushes");
    }
    auto over = [&](int count, int most, const char *what) {
        if (count > most)
            broken.push_back("set: " + std::to_string(count) + " " + what + ", at most " +
                             std::to_string(most));
    };
    over(sealed, SET_MOST_SEALED_STARTS, "sealed starts");
    over(filler, SET_MOST_FILLER_BLOCKS, "filler blocks");
    over(pockets, SET_MOST_UNUSED_POCKETS, "unused pocket cells");
    return broken;
}
