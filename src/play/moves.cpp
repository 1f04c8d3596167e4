// Play rules: which arrow starts a move, pushes, the pixel-by-pixel move
// and the two push sounds.
#include "../shell/game.h"

int move_step = 0;
int move_right = 0, move_left = 0, move_up = 0, move_down = 0;
int move_direction = DIR_NONE;
int pushing = 0;
int carried_block_x = 0, carried_block_y = 0;

// The division rounds down, not toward zero: rounding toward zero would put
// a ball in column 0 or row 0 (an unenclosed level) in cell 1 and let it
// walk off the grid.
void player_cell(int *column, int *row)
{
    *column = find_sprite_cell(game.player_x, game.board_offset_x);
    *row = find_sprite_cell(game.player_y, game.board_offset_y);
}

static int *direction_flag(int direction)
{
    switch (direction) {
    case DIR_RIGHT: return &move_right;
    case DIR_LEFT: return &move_left;
    case DIR_UP: return &move_up;
    default: return &move_down;
    }
}

static bool can_enter(int column, int row, int direction)
{
    return terrain_at(column + DIRECTION_COLUMN_STEP[direction],
                      row + DIRECTION_ROW_STEP[direction]) <= TERRAIN_TARGET;
}

// Whether the ball on (column, row) may go one cell in `direction`, and
// whether that move pushes a block: the one rule for the keys, a walk and
// a redo alike.
bool move_allowed(int column, int row, int direction, bool *push)
{
    int dx = DIRECTION_COLUMN_STEP[direction],
        dy = DIRECTION_ROW_STEP[direction];
    *push = object_at(column + dx, row + dy) == OBJECT_BLOCK;
    if (!can_enter(column, row, direction)) return false;
    return !*push ||
           (object_at(column + 2 * dx, row + 2 * dy) != OBJECT_BLOCK &&
            terrain_at(column + 2 * dx, row + 2 * dy) != TERRAIN_WALL);
}

void read_move_keys()
{
    int c, r;
    player_cell(&c, &r);

    // The order of the codes is the keys' priority: the last free one wins.
    // With no arrow held, a walk the mouse asked for takes its next step.
    int chosen = DIR_NONE;
    bool arrow_held = false;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
        arrow_held = arrow_held || game.input.arrow[d];
        if (game.input.arrow[d] && can_enter(c, r, d)) chosen = d;
    }
    if (!arrow_held) {
        int d = take_walk_step();
        if (d != DIR_NONE && can_enter(c, r, d)) chosen = d;
    }
    if (chosen == DIR_NONE) return;

    bool push;
    if (!move_allowed(c, r, chosen, &push)) return;
    int dx = DIRECTION_COLUMN_STEP[chosen], dy = DIRECTION_ROW_STEP[chosen];
    int nc = c + dx, nr = r + dy;           // N
    int ac = nc + 2 * dx, ar = nr + 2 * dy; // A, past the block's new cell

    *direction_flag(chosen) = 1;
    move_direction = chosen;
    if (!push) return;

    set_object_at(nc, nr, OBJECT_NONE);
    pushing = 1;
    if (game.muted == 0) {
        play_push_sound();
        if (terrain_at(ac, ar) == TERRAIN_WALL ||
            object_at(ac, ar) == OBJECT_BLOCK)
            play_blocked_sound();
    }
}

static int moving_direction()
{
    if (move_right) return DIR_RIGHT;
    if (move_left) return DIR_LEFT;
    if (move_up) return DIR_UP;
    if (move_down) return DIR_DOWN;
    return DIR_NONE;
}

void advance_move()
{
    int d = moving_direction();
    if (d == DIR_NONE) return;
    int dx = DIRECTION_COLUMN_STEP[d], dy = DIRECTION_ROW_STEP[d];

    move_step++;
    game.player_x += dx;
    game.player_y += dy;
    carried_block_x = game.player_x + dx * CELL_SIZE;
    carried_block_y = game.player_y + dy * CELL_SIZE;

    if (pushing == 1 && move_step == CELL_SIZE) {
        int c, r;
        player_cell(&c, &r);
        set_object_at(c, r, OBJECT_NONE);
        set_object_at(c + dx, r + dy, OBJECT_BLOCK);
    }
}

void end_move()
{
    if (move_step == CELL_SIZE) stop_move();
}

// Back to rest at once; also used when a level is loaded mid-move, so the
// rest of the move never runs over the new board.
void stop_move()
{
    move_step = 0;
    pushing = 0;
    move_right = move_left = move_up = move_down = 0;
}
