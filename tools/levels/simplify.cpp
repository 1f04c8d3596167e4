// Simplification pass: fills dead-end pockets that no best solution enters
// and opens inner walls that change neither the fewest pushes nor how the
// blocks take turns, so rooms stay compact and every wall has a purpose.
#include "levels_core.h"

namespace {

// An inner wall's eight neighbours are all floor of the room or wall, so
// opening it cannot join the room to the outside.
bool is_inner_wall(const Board &board, const std::vector<bool> &inside,
                   int cell)
{
    if (!board.wall[cell]) return false;
    bool touches_floor = false;
    for (int next : cells_around(cell)) {
        if (next == cell) continue;
        if (!inside[next] && !board.wall[next]) return false;
        if (inside[next]) touches_floor = true;
    }
    return touches_floor;
}

struct Judged {
    bool solved = false;
    LevelFigures figures;
};

Judged judge(const LevelCodes &level, size_t state_limit)
{
    Board board = board_from_codes(level);
    SolveResult result = solve_board(board, state_limit);
    Judged judged;
    judged.solved = result.status == SolveStatus::solved;
    judged.figures = measure_level(board, result);
    return judged;
}

} // namespace

SimplifyReport simplify_level(LevelCodes *level, size_t state_limit)
{
    SimplifyReport report;
    Judged now = judge(*level, state_limit);
    if (!now.solved) return report;
    report.solved = true;
    // A filled pocket takes nothing from the solution found, so the fewest
    // pushes stay; but it may take a first step or a choice of opening from
    // the ball, so each fill is judged again. Filling may make new pockets.
    for (bool filled = true; filled;) {
        filled = false;
        for (int cell : now.figures.unused_pockets) {
            LevelCodes trial_level = *level;
            trial_level.codes[cell] = TERRAIN_WALL;
            Judged trial = judge(trial_level, state_limit);
            if (!trial.solved ||
                trial.figures.sealed_start != now.figures.sealed_start ||
                trial.figures.forced_opening > now.figures.forced_opening)
                continue;
            *level = trial_level;
            now = trial;
            report.pockets_filled++;
            filled = true;
            break;
        }
    }
    if (now.figures.states > SIMPLIFY_MOST_STATES) return report;
    const size_t filled_states = now.figures.states;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        Board board = board_from_codes(*level);
        bool touches_edge = false;
        std::vector<bool> inside =
            reach_through_non_walls(board, board.ball, &touches_edge);
        if (!is_inner_wall(board, inside, cell)) continue;
        LevelCodes opened = *level;
        opened.codes[cell] = TERRAIN_FLOOR;
        Judged trial = judge(opened, state_limit);
        // The idea stays when the count, the turns between blocks and the
        // size of the search hold, and no new idle corner appears. The
        // search is held to the level as it was before any wall opened.
        if (!trial.solved || trial.figures.pushes != now.figures.pushes ||
            trial.figures.block_changes < now.figures.block_changes ||
            trial.figures.states * SIMPLIFY_STATE_SHARE < filled_states ||
            !trial.figures.unused_pockets.empty() ||
            trial.figures.forced_opening > now.figures.forced_opening ||
            trial.figures.filler_blocks > now.figures.filler_blocks ||
            trial.figures.sealed_start != now.figures.sealed_start)
            continue;
        *level = opened;
        now = trial;
        report.walls_opened++;
    }
    return report;
}
