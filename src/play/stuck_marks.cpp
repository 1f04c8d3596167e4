// The lost-push marks: after every push the library's cheap check finds
// the blocks that can never reach a target, and each is drawn crossed out
// in red until a move takes the loss back.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

// The cross over a lost block: inset from the tile's edges, line width.
static const int MARK_INSET = 14;
static const float MARK_WIDTH = 7.0f;

static StuckCheck stuck_check;
static std::vector<bool> checked_walls, checked_targets;
static int checked_columns = 0;
static bool stuck_check_ready = false;
static bool start_lost = false;       // the level began with a block lost
static std::vector<int> stuck_blocks; // record positions, marked
// The blocks the marks were worked out for, and whether no push had been
// made then: the check runs again only when one of them changes, that is
// after a push, an undo, a redo, a restart or a new level.
static std::vector<int> checked_blocks;
static bool checked_at_start = false;
static bool stuck_known = false;

// The walls and targets of the level stand still in play; the check is
// prepared again only when they change, that is for a new level.
static void prepare_stuck_check_for(const Board &board)
{
    if (stuck_check_ready && board.columns == checked_columns &&
        board.wall == checked_walls && board.target == checked_targets)
        return;
    prepare_stuck_check(board, &stuck_check);
    checked_columns = board.columns;
    checked_walls = board.wall;
    checked_targets = board.target;
    stuck_check_ready = true;
    stuck_known = false;
}

// The marks of the board at rest. Only a push can lose a block, so a mark
// blames the player's pushes alone: never the level's own start, nor
// anything in a level whose start is lost already (a broken level or a
// test's fixture).
bool update_stuck_marks(const Board &board)
{
    prepare_stuck_check_for(board);
    bool at_start = count_pushes() == 0;
    if (stuck_known && board.blocks == checked_blocks &&
        at_start == checked_at_start)
        return false;
    std::vector<int> stuck = find_stuck_blocks(stuck_check, board);
    if (at_start) start_lost = !stuck.empty();
    if (at_start || start_lost) stuck.clear();
    bool newly_lost = false;
    for (int block : stuck)
        if (std::find(stuck_blocks.begin(), stuck_blocks.end(), block) ==
            stuck_blocks.end())
            newly_lost = true;
    stuck_blocks = stuck;
    checked_blocks = board.blocks;
    checked_at_start = at_start;
    stuck_known = true;
    return newly_lost;
}

void forget_stuck_marks()
{
    stuck_blocks.clear();
    stuck_known = false;
}

const std::vector<int> &stuck_block_cells()
{
    return stuck_blocks;
}

void draw_stuck_marks()
{
    ALLEGRO_COLOR red = al_map_rgb(220, 30, 30);
    const BoardView &view = game.board_view;
    // The cross shrinks with the cell.
    float scale = (float)view.cell / CELL_SIZE;
    float width = MARK_WIDTH * scale;
    for (int cell : stuck_blocks) {
        int columns = game.play.columns;
        float left = (float)place_view_column(view, cell % columns);
        float top = (float)place_view_row(view, cell / columns);
        float near = MARK_INSET * scale, far = view.cell - MARK_INSET * scale;
        al_draw_line(left + near, top + near, left + far, top + far, red,
                     width);
        al_draw_line(left + far, top + near, left + near, top + far, red,
                     width);
    }
}
