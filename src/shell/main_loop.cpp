// Main loop: one frame per iteration while the board is on screen.
#include "game.h"

static const double PUSH_EXTRA_REST = 0.001; // a push is a touch heavier
static const double UNDO_EXTRA_REST = 0.1;   // held BackSpace: ~10 undos/s

static bool hint_key_was_down = false;

// Longest rest one iteration takes for the speed setting. A damaged
// progress file can hold any delay; the field keeps it, but the game must
// not freeze on it (a second per pixel is a minute per move).
static const float MAX_STEP_DELAY = 0.05f;

float rest_for_step_delay(float delay)
{
    if (!(delay > 0.0f)) return 0.0f; // zero, negative or not a number
    return delay > MAX_STEP_DELAY ? MAX_STEP_DELAY : delay;
}

static void change_speed()
{
    game.speed_level =
        game.speed_level < SPEED_LEVELS ? game.speed_level + 1 : 1;
    if (game.speed_level >= 1 && game.speed_level <= SPEED_LEVELS)
        game.step_delay = SPEED_DELAYS[game.speed_level - 1];
}

static bool button_clicked(int zone)
{
    return game.hot_zone == zone && game.mouse_buttons == MOUSE_LEFT_ONLY;
}

// The keys a screen opened from play read are not play's: the rest of the
// frame goes by what is down now (a Ctrl+V that pasted in the list of
// collections once pasted again here). A leave stays as the screen left it.
static void take_input_after_screen()
{
    if (!game.input.leave) poll_input();
}

static void rest_after_iteration()
{
    al_rest(rest_for_step_delay(game.step_delay));
    if (game.play.carrying) al_rest(PUSH_EXTRA_REST);
    if (game.play.took_back) al_rest(UNDO_EXTRA_REST);
}

// The frame of play: board, the carried block, the ball, the bar, and the
// info box while it is asked for. draw_board counts the blocks on targets.
void draw_frame()
{
    game.blocks_on_targets = 0;
    draw_board();
    draw_stuck_marks();
    draw_carried_block();
    draw_player();
    draw_hud_texts();
    draw_hud_buttons();
    if (game.input.info || button_clicked(ZONE_INFO)) draw_info_screen();
}

// One iteration of play in the loop's order: start, record and advance a
// move, draw, act on the keys and the bar's buttons, flip, end the move.
// With `shown` false nothing is drawn, no screen opens and no key is
// waited for, so the tests and the fuzzer run these very rules alone.
// Returns false when the player leaves.
bool run_frame(bool shown)
{
    const InputState &in = game.input;
    PlayState &play = game.play;
    steer_walk();
    // H acts once per press: a press lasts several frames, and the next
    // push of the same solution is made at once.
    if (in.hint && !hint_key_was_down) ask_for_hint();
    hint_key_was_down = in.hint;
    update_hint();
    if (play.frame == 0) read_move_keys();
    if (play.frame == 1) record_move();
    advance_move();

    if (shown)
        draw_frame();
    else
        game.blocks_on_targets = count_blocks_on_targets();

    if (in.speed && play.frame == 0) {
        change_speed();
        if (shown) wait_for_key_up(ALLEGRO_KEY_S);
    }
    if (in.restart || button_clicked(ZONE_RESTART)) restart_level();
    if (shown && game.blocks_on_targets == game.target_count) {
        show_level_complete();
        take_input_after_screen();
    }
    if (shown && (button_clicked(ZONE_MENU) || in.menu)) {
        show_menu();
        take_input_after_screen();
    }
    if (in.leave) return false;

    play.took_back = false;
    if (play.frame == 0 && in.undo && !play.history.empty()) {
        undo_move();
        play.took_back = true;
    } else if (play.frame == 0 && in.redo && redo_move()) {
        play.took_back = true; // Space redoes at BackSpace's rate
    }
    // A pasted collection starts at once, so the paste waits for rest.
    if (shown && in.paste && play.frame == 0) {
        paste_collection();
        wait_for_key_up(ALLEGRO_KEY_V);
    }
    if (in.sound && play.frame == 0) {
        // 0 and 1 alternate; any other saved value falls into step too
        game.muted = game.muted >= 1 ? 0 : game.muted + 1;
        if (shown) wait_for_key_up(ALLEGRO_KEY_M);
    }
    if (shown) {
        draw_sound_indicator();
        al_flip_display();
    }
    end_move();
    return true;
}

void main_loop()
{
    al_set_target_backbuffer(game.display);
    for (;;) {
        poll_input();
        poll_mouse();
        if (!run_frame(true)) break;
        rest_after_iteration();
    }
    // Leaving never waits for a search: it is told to stop and ends at once.
    stop_hint_search();
}
