// Move history: recording each move, undo and redo one at a time,
// restart, the bar's counts drawn from it, and entering a level, which
// starts its history afresh.
#include "../shell/game.h"

#include <algorithm>

void record_move()
{
    PlayState &play = game.play;
    play.history.push_back({play.direction, play.carrying});
    // A new move makes a new line of play: the undone one cannot come back.
    play.redo.clear();
}

void undo_move()
{
    PlayState &play = game.play;
    if (play.history.empty()) return;
    PlayedMove move = play.history.back();
    int dx = DIRECTION_COLUMN_STEP[move.direction],
        dy = DIRECTION_ROW_STEP[move.direction];
    play.ball_column -= dx;
    play.ball_row -= dy;
    play.redo.push_back(move);
    play.history.pop_back();
    if (move.push) {
        int c = play.ball_column, r = play.ball_row;
        set_object_at(c + 2 * dx, r + 2 * dy, OBJECT_NONE);
        set_object_at(c + dx, r + dy, OBJECT_BLOCK);
    }
}

// Every way into a level goes through here, so no screen can leave the
// old board's history, redo list, half-made move, walk or hint search
// running on over the new one. A restart may come in the middle of a move (R is
// read in every iteration): the move ends with it, or the rest of it would run
// on from the reloaded start and leave the ball between cells. The moves a
// restart takes back stay to be redone, the first of them next.
void enter_level(int level, LevelEntry how)
{
    PlayState &play = game.play;
    std::vector<PlayedMove> redo;
    if (how == ENTER_RESTART) {
        redo = play.redo;
        redo.insert(redo.end(), play.history.rbegin(), play.history.rend());
    }
    leave_level_in_play(how);
    // Another level starts fitted; the same one again keeps its zoom.
    int zoom = game.zoom_cell;
    game.current_level = level;
    load_level();
    if (how == ENTER_RESTART) {
        game.zoom_cell = zoom;
        update_board_view();
    }
    clear_history();
    stop_move();
    stop_walk();
    // A restart keeps the level's help counted: its moves may be redone.
    forget_hint(how == ENTER_RESTART);
    forget_stuck_marks();
    play.redo = redo;
    note_level_entered(how);
}

void restart_level()
{
    enter_level(game.current_level, ENTER_RESTART);
}

void clear_history()
{
    game.play.history.clear();
    game.play.redo.clear();
}

// Puts the last undone move back at once, as undo_move takes one away.
// The board decides again whether it is a push; a move it no longer
// allows (a level that places no ball leaves it where it stood) ends the
// redoing. Returns whether a move was made.
bool redo_move()
{
    PlayState &play = game.play;
    if (play.redo.empty()) return false;
    PlayedMove move = play.redo.back();
    int dx = DIRECTION_COLUMN_STEP[move.direction],
        dy = DIRECTION_ROW_STEP[move.direction];
    int c = play.ball_column, r = play.ball_row;
    bool push;
    bool free = move_allowed(c, r, move.direction, &push);
    if (!free || push != move.push) {
        play.redo.clear();
        return false;
    }
    if (push) {
        set_object_at(c + dx, r + dy, OBJECT_NONE);
        set_object_at(c + 2 * dx, r + 2 * dy, OBJECT_BLOCK);
    }
    play.ball_column += dx;
    play.ball_row += dy;
    play.history.push_back(move);
    play.redo.pop_back();
    return true;
}

int count_moves()
{
    return (int)game.play.history.size();
}

int count_pushes()
{
    return (int)std::count_if(game.play.history.begin(),
                              game.play.history.end(),
                              [](const PlayedMove &move) { return move.push; });
}
