// Move history: recording each move, undo and redo one at a time,
// restart, the bar's counts drawn from it, and entering a level, which
// starts its history afresh.
#include "../shell/game.h"

#include <algorithm>

std::string move_history;
std::string push_history;
static std::string redo_moves;  // undone moves, the next to redo last
static std::string redo_pushes; // their push letters, as push_history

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
    // A new move makes a new line of play: the undone one cannot come back.
    redo_moves.clear();
    redo_pushes.clear();
}

static int letter_direction(char letter)
{
    return letter == 'P'   ? DIR_RIGHT
           : letter == 'L' ? DIR_LEFT
           : letter == 'G' ? DIR_UP
           : letter == 'D' ? DIR_DOWN
                           : DIR_NONE;
}

// One cell in the direction of a history letter.
static void letter_step(char letter, int *dx, int *dy)
{
    *dx = DIRECTION_COLUMN_STEP[letter_direction(letter)];
    *dy = DIRECTION_ROW_STEP[letter_direction(letter)];
}

void undo_move()
{
    if (move_history.empty()) return;
    int dx, dy;
    letter_step(move_history.back(), &dx, &dy);
    game.player_x -= dx * CELL_SIZE;
    game.player_y -= dy * CELL_SIZE;
    redo_moves += move_history.back();
    move_history.pop_back();

    char pushed = push_history.empty() ? '-' : push_history.back();
    redo_pushes += pushed;
    if (pushed != '-') {
        int c, r;
        player_cell(&c, &r);
        letter_step(pushed, &dx, &dy);
        set_object_at(c + 2 * dx, r + 2 * dy, OBJECT_NONE);
        set_object_at(c + dx, r + dy, OBJECT_BLOCK);
    }
    if (!push_history.empty()) push_history.pop_back();
}

// Every way into a level goes through here, so no screen can leave the
// old board's history, redo list, half-made move, walk or hint search
// running on over the new one. A restart may come in the middle of a move (R is
// read in every iteration): the move ends with it, or the rest of it would run
// on from the reloaded start and leave the ball between cells. The moves a
// restart takes back stay to be redone, the first of them next.
void enter_level(int level, LevelEntry how)
{
    std::string moves, pushes;
    if (how == ENTER_RESTART) {
        moves = redo_moves +
                std::string(move_history.rbegin(), move_history.rend());
        pushes = redo_pushes +
                 std::string(push_history.rbegin(), push_history.rend());
    }
    game.current_level = level;
    load_level();
    clear_history();
    stop_move();
    stop_walk();
    // A restart keeps the level's help counted: its moves may be redone.
    forget_hint(how == ENTER_RESTART);
    redo_moves = moves;
    redo_pushes = pushes;
}

void restart_level()
{
    enter_level(game.current_level, ENTER_RESTART);
}

void clear_history()
{
    move_history.clear();
    push_history.clear();
    redo_moves.clear();
    redo_pushes.clear();
}

// Puts the last undone move back at once, as undo_move takes one away.
// The board decides again whether it is a push; a move it no longer
// allows (a level that places no ball leaves it where it stood) ends the
// redoing. Returns whether a move was made.
bool redo_move()
{
    if (redo_moves.empty()) return false;
    int dx, dy, c, r;
    letter_step(redo_moves.back(), &dx, &dy);
    player_cell(&c, &r);
    bool push;
    bool free = move_allowed(c, r, letter_direction(redo_moves.back()), &push);
    if (!free || push != (redo_pushes.back() != '-')) {
        redo_moves.clear();
        redo_pushes.clear();
        return false;
    }
    if (push) {
        set_object_at(c + dx, r + dy, OBJECT_NONE);
        set_object_at(c + 2 * dx, r + 2 * dy, OBJECT_BLOCK);
    }
    game.player_x += dx * CELL_SIZE;
    game.player_y += dy * CELL_SIZE;
    move_history += redo_moves.back();
    push_history += redo_pushes.back();
    redo_moves.pop_back();
    redo_pushes.pop_back();
    return true;
}

int count_moves()
{
    return (int)move_history.size();
}

int count_pushes()
{
    return (int)std::count_if(push_history.begin(), push_history.end(),
                              [](char letter) { return letter != '-'; });
}
