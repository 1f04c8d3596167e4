// Play rules: which arrow starts a move, pushes, the frame-by-frame move
// and the two push sounds.
#include "../shell/game.h"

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
    PlayState &play = game.play;
    int c = play.ball_column, r = play.ball_row;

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

    play.direction = chosen;
    if (!push) return;

    set_object_at(nc, nr, OBJECT_NONE);
    play.carrying = true;
    if (game.muted == 0) {
        play_push_sound();
        if (terrain_at(ac, ar) == TERRAIN_WALL ||
            object_at(ac, ar) == OBJECT_BLOCK)
            play_blocked_sound();
    }
}

// The carried block lands in the move's last frame, so that frame already
// shows and counts it in its new cell.
void advance_move()
{
    PlayState &play = game.play;
    int d = play.direction;
    if (d == DIR_NONE) return;
    play.frame++;
    if (play.carrying && play.frame == MOVE_FRAMES) {
        int dx = DIRECTION_COLUMN_STEP[d], dy = DIRECTION_ROW_STEP[d];
        int c = play.ball_column + dx, r = play.ball_row + dy;
        set_object_at(c, r, OBJECT_NONE);
        set_object_at(c + dx, r + dy, OBJECT_BLOCK);
    }
}

// After the last frame has been drawn the ball stands in its new cell.
void end_move()
{
    PlayState &play = game.play;
    if (play.frame != MOVE_FRAMES) return;
    play.ball_column += DIRECTION_COLUMN_STEP[play.direction];
    play.ball_row += DIRECTION_ROW_STEP[play.direction];
    stop_move();
}

// Back to rest at once; also used when a level is loaded mid-move, so the
// rest of the move never runs over the new board.
void stop_move()
{
    game.play.frame = 0;
    game.play.carrying = false;
    game.play.direction = DIR_NONE;
}
