// Move history: recording each move, undo one at a time, restart.
#include "../shell/game.h"

std::string move_history;
std::string push_history;

static char direction_letter()
{
    if (move_right) return 'P';
    if (move_left) return 'L';
    if (move_up) return 'G';
    return 'D';
}

void record_move()
{
    char letter = direction_letter();
    move_history += letter;
    push_history += pushing == 1 ? letter : '-';
}

// One cell in the direction of a history letter.
static void letter_step(char letter, int *dx, int *dy)
{
    *dx = letter == 'P' ? 1 : letter == 'L' ? -1 : 0;
    *dy = letter == 'D' ? 1 : letter == 'G' ? -1 : 0;
}

void undo_move()
{
    if (move_history.empty()) return;
    int dx, dy;
    letter_step(move_history.back(), &dx, &dy);
    game.player_x -= dx * CELL_SIZE;
    game.player_y -= dy * CELL_SIZE;
    move_history.pop_back();

    char pushed = push_history.empty() ? '-' : push_history.back();
    if (pushed != '-') {
        int c, r;
        player_cell(&c, &r);
        letter_step(pushed, &dx, &dy);
        set_object_at(c + 2 * dx, r + 2 * dy, OBJECT_NONE);
        set_object_at(c + dx, r + dy, OBJECT_BLOCK);
    }
    if (!push_history.empty()) push_history.pop_back();
}

// A restart may come in the middle of a move (R is read in every
// iteration): the move ends with it, or the rest of it would run on from
// the reloaded start and leave the ball between cells.
void restart_level()
{
    load_level();
    clear_history();
    stop_move();
}

void clear_history()
{
    move_history.clear();
    push_history.clear();
}
