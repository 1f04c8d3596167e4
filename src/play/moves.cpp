// Play rules: which arrow starts a move, pushes, the pixel-by-pixel move
// and the two push sounds.
#include "../shell/game.h"

int move_step = 0;
int move_right = 0, move_left = 0, move_up = 0, move_down = 0;
int move_direction = DIR_NONE;
int pushing = 0;
int carried_block_x = 0, carried_block_y = 0;
int undo_done = 0;

struct DirectionRule {
    int keycode;
    int dx, dy;       // one cell in this direction
};

// Indexed by Direction code; the order 1..4 is also the key priority.
static const DirectionRule DIRECTIONS[5] = {
    {0, 0, 0},
    {ALLEGRO_KEY_RIGHT, 1, 0},
    {ALLEGRO_KEY_LEFT, -1, 0},
    {ALLEGRO_KEY_UP, 0, -1},
    {ALLEGRO_KEY_DOWN, 0, 1},
};

bool key_down(int keycode)
{
    return al_key_down(&game.keyboard, keycode);
}

// Rounds down, not toward zero: a truncating division would put a ball in
// column 0 or row 0 (an unenclosed level) in cell 1 and let it walk off
// the grid. From column 1 and row 1 on both divisions agree.
static int floor_div(int a, int b)
{
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void player_cell(int *column, int *row)
{
    *column = floor_div(game.player_x, CELL_SIZE) + 1;
    *row = floor_div(game.player_y, CELL_SIZE) + 1;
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

void read_move_keys()
{
    int c, r;
    player_cell(&c, &r);

    int chosen = DIR_NONE;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
        const DirectionRule &rule = DIRECTIONS[d];
        if (key_down(rule.keycode) &&
            terrain_at(c + rule.dx, r + rule.dy) <= TERRAIN_TARGET)
            chosen = d;
    }
    if (chosen == DIR_NONE) return;

    const DirectionRule &rule = DIRECTIONS[chosen];
    int nc = c + rule.dx, nr = r + rule.dy;           // N
    int bc = nc + rule.dx, br = nr + rule.dy;         // B
    int ac = bc + rule.dx, ar = br + rule.dy;         // A
    bool push = object_at(nc, nr) == OBJECT_BLOCK;
    if (push && (object_at(bc, br) == OBJECT_BLOCK ||
                 terrain_at(bc, br) == TERRAIN_WALL))
        return;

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
    const DirectionRule &rule = DIRECTIONS[d];

    move_step++;
    game.player_x += rule.dx;
    game.player_y += rule.dy;
    carried_block_x = game.player_x + rule.dx * CELL_SIZE;
    carried_block_y = game.player_y + rule.dy * CELL_SIZE;

    if (pushing == 1 && move_step == CELL_SIZE) {
        int c, r;
        player_cell(&c, &r);
        set_object_at(c, r, OBJECT_NONE);
        set_object_at(c + rule.dx, r + rule.dy, OBJECT_BLOCK);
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
