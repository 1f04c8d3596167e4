// The replay of a kept solution: the level from its start, the moves
// played at the speed setting. Space pauses and goes on, paused Left and
// Right step one move back and on, S changes the speed, Esc or Enter
// goes back to the level select. Nothing is kept: the board is a
// preview's, so no progress, result, solution or position changes, and a
// solved board shows no box.
#include "../common/lurd.h"
#include "../shell/game.h"

#include <cstdio>

static int replay_level = 0;
static std::string replay_moves_text; // plain LURD
static bool paused = false;

void prepare_replay(int level, const std::string &lurd)
{
    replay_level = level;
    replay_moves_text = lurd;
}

// The moves wait in the redo list, the next last, so a step on is a
// redo and a step back an undo.
void open_replay()
{
    enter_level(replay_level, ENTER_PREVIEW);
    PlayState &play = game.play;
    play.redo.clear();
    for (auto at = replay_moves_text.rbegin(); at != replay_moves_text.rend();
         ++at) {
        int d = direction_of_letter(*at);
        if (d != DIR_NONE) play.redo.push_back({d, *at == DIR_PUSH_LETTER[d]});
    }
    paused = false;
}

// The next move starts as a key would start it; one the board does not
// allow ends the replay's moves.
static void start_next_move()
{
    PlayState &play = game.play;
    PlayedMove move = play.redo.back();
    int c = play.ball_column, r = play.ball_row;
    bool push;
    if (!move_allowed(c, r, move.direction, &push) || push != move.push) {
        play.redo.clear();
        return;
    }
    play.redo.pop_back();
    play.history.push_back(move);
    play.direction = move.direction;
    if (!push) return;
    set_object_at(c + DIRECTION_COLUMN_STEP[move.direction],
                  r + DIRECTION_ROW_STEP[move.direction], OBJECT_NONE);
    play.carrying = true;
    if (game.muted == 0) play_push_sound();
}

static void show_replay_bar()
{
    char text[128];
    int made = count_moves(), all = made + (int)game.play.redo.size();
    if (paused)
        std::snprintf(text, sizeof text,
                      translate("Odtwarzanie: %d / %d (pauza)"), made, all);
    else
        std::snprintf(text, sizeof text, translate("Odtwarzanie: %d / %d"),
                      made, all);
    show_bar_message(text, BAR_NOTE, BAR_UNTIL_CLEARED);
}

Request update_replay()
{
    const InputState &pressed = game.pressed;
    PlayState &play = game.play;
    if (quit_requested()) return {REQUEST_QUIT};
    if (pressed.leave || pressed.enter) {
        clear_bar_message(BAR_NOTE);
        return {REQUEST_CLOSE};
    }
    if (pressed.redo) paused = !paused;
    if (pressed.speed) change_speed();
    if (play.frame == 0) {
        if (paused && pressed.arrow[DIR_LEFT])
            undo_move();
        else if (paused && pressed.arrow[DIR_RIGHT])
            redo_move();
        else if (!paused && !play.redo.empty())
            start_next_move();
    }
    advance_move();
    game.blocks_on_targets = count_blocks_on_targets();
    end_move();
    show_replay_bar();
    if (pressed.help) return {REQUEST_OPEN, SCREEN_KEYS};
    return {};
}

void draw_replay()
{
    draw_board();
    draw_carried_block();
    draw_player();
    draw_hud_texts();
    draw_sound_indicator();
}

double rest_in_replay()
{
    return rest_for_step_delay(game.step_delay);
}
