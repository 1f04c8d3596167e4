// The moves of play as the LURD that solutions and positions are kept in:
// the best solution kept when a level is solved, F5 keeping the position
// and F9 bringing it back, and the position a level is left in kept on
// the way out. A position is the moves from the level's start, so
// bringing it back makes them again and the history undoes them as ever.
#include "../common/lurd.h"
#include "../shell/game.h"

static const double NOTE_SECONDS = 3.0;

// The level whose moves are the player's: entered to be played, not
// previewed or replayed, with the positions file it was entered under
// (a collection opened since keeps its positions elsewhere). Zero when
// the board in play is nobody's position.
static int played_level = 0;
static std::string played_positions_file;
// F9 brings back where the level was left once, if it was entered with
// such a position and F5 has not kept a newer one since.
static bool left_position_offered = false;
static Board start_board; // the level in play as it was entered

std::string format_played_moves()
{
    std::string lurd;
    for (const PlayedMove &move : game.play.history)
        lurd += move.push ? DIR_PUSH_LETTER[move.direction]
                          : DIR_WALK_LETTER[move.direction];
    return lurd;
}

const Board &level_start_board()
{
    return start_board;
}

// A level solved with a hint keeps no solution, as it keeps no result.
void keep_solution_of_play()
{
    if (played_level != game.current_level || hint_was_used()) return;
    note_solution(game.current_level, format_played_moves());
}

// Leaving a level unsolved keeps where it was left, when a move was
// made; a solved one has nothing left to come back to.
void keep_left_position()
{
    if (played_level == 0 || played_level != game.current_level ||
        played_positions_file != positions_file_in_use())
        return;
    if (board_solved(board_in_play()))
        keep_position(played_level, POSITION_LEFT, "");
    else if (!game.play.history.empty())
        keep_position(played_level, POSITION_LEFT, format_played_moves());
}

// Every way into a level comes here first (play/history.cpp's
// enter_level), before the old board goes.
void leave_level_in_play(LevelEntry how)
{
    if (how == ENTER_RESTART) return;
    keep_left_position();
    played_level = 0;
}

// The solutions and positions lie beside the results file in use; they
// are read again when that file is another one, or when the levels are
// another collection's whose results are kept in memory only (its kept
// moves are in memory too, and are not the next one's).
static std::string followed_levels; // the collection they were read for

static void follow_results_file()
{
    const std::string &results = results_file_in_use();
    std::string levels = game.collection.path + "\n" + game.collection.title +
                         "\n" + std::to_string(game.collection.levels.size());
    bool other_memory = results.empty() && levels != followed_levels;
    followed_levels = levels;
    if (other_memory || solutions_file_in_use() !=
                            file_beside_results(results, SOLUTIONS_OWN_FILE,
                                                SOLUTIONS_EXTENSION))
        load_solutions();
    if (other_memory || positions_file_in_use() !=
                            file_beside_results(results, POSITIONS_OWN_FILE,
                                                POSITIONS_EXTENSION))
        load_positions();
}

// A new board is in play: the kept moves that no longer fit it go, and
// a pasted solution waiting for it starts.
void note_level_entered(LevelEntry how)
{
    start_board = board_in_play();
    if (how == ENTER_RESTART) return;
    follow_results_file();
    check_kept_solutions(game.current_level, start_board);
    check_kept_positions(game.current_level, start_board);
    if (how == ENTER_PREVIEW) return;
    played_level = game.current_level;
    played_positions_file = positions_file_in_use();
    std::string lurd;
    left_position_offered = find_position(played_level, POSITION_LEFT, &lurd);
    start_waiting_pasted_solution();
}

// Makes plain moves on the board in play at once, from where the ball
// rests, each in the history as if played; stops at the first that the
// board does not allow as written. Returns how many were made.
size_t make_moves_at_once(const std::string &lurd)
{
    PlayState &play = game.play;
    size_t made = 0;
    for (char letter : lurd) {
        int d = direction_of_letter(letter);
        if (d == DIR_NONE) break;
        bool push;
        int c = play.ball_column, r = play.ball_row;
        if (!move_allowed(c, r, d, &push) ||
            push != (letter == DIR_PUSH_LETTER[d]))
            break;
        int dx = DIRECTION_COLUMN_STEP[d], dy = DIRECTION_ROW_STEP[d];
        if (push) {
            set_object_at(c + dx, r + dy, OBJECT_NONE);
            set_object_at(c + 2 * dx, r + 2 * dy, OBJECT_BLOCK);
        }
        play.ball_column += dx;
        play.ball_row += dy;
        play.history.push_back({d, push});
        made++;
    }
    return made;
}

// The level from its start again, with nothing to redo: the ground a
// position or pasted moves are made on.
void start_level_afresh()
{
    enter_level(game.current_level, ENTER_RESTART);
    game.play.redo.clear();
}

// F5: the board, the counters and the history, kept for F9.
void keep_position_now()
{
    if (played_level != game.current_level) return;
    if (game.play.history.empty()) {
        show_bar_message(translate("Nie ma ruchów do zapisania"), BAR_NOTE,
                         NOTE_SECONDS);
        return;
    }
    keep_position(played_level, POSITION_KEPT, format_played_moves());
    left_position_offered = false;
    show_bar_message(translate("Zapisano pozycję"), BAR_NOTE, NOTE_SECONDS);
}

// F9: where the level was left, the first time after coming back to it,
// else the position F5 kept.
void restore_position()
{
    if (played_level != game.current_level) return;
    std::string lurd;
    bool found = left_position_offered &&
                 find_position(played_level, POSITION_LEFT, &lurd);
    if (!found) found = find_position(played_level, POSITION_KEPT, &lurd);
    left_position_offered = false;
    if (!found) {
        show_bar_message(translate("Nie ma zapisanej pozycji"), BAR_NOTE,
                         NOTE_SECONDS);
        return;
    }
    start_level_afresh();
    make_moves_at_once(lurd);
    show_bar_message(translate("Przywrócono pozycję"), BAR_NOTE, NOTE_SECONDS);
}

// F5, F9 and Ctrl+C act once the ball rests, when nothing else was
// asked of that frame; the pasted moves under way are watched every frame.
static bool keep_wanted = false, restore_wanted = false, copy_wanted = false;

void act_on_kept_moves_keys(const Request &request)
{
    update_pasted_moves();
    const InputState &pressed = game.pressed;
    keep_wanted = keep_wanted || pressed.keep_position;
    restore_wanted = restore_wanted || pressed.restore_position;
    copy_wanted = copy_wanted || pressed.copy;
    if (game.play.frame != 0 || request.kind != REQUEST_NONE) return;
    if (keep_wanted) keep_position_now();
    if (restore_wanted) restore_position();
    if (copy_wanted) copy_level(format_played_moves());
    keep_wanted = restore_wanted = copy_wanted = false;
}
