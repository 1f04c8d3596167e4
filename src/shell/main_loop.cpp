// Main loop: one frame per iteration while the board is on screen.
#include "game.h"

static const double PUSH_EXTRA_REST = 0.001;  // a push is a touch heavier
static const double UNDO_EXTRA_REST = 0.1;    // held BackSpace: ~10 undos/s

// Longest rest one iteration takes for the speed setting. A damaged
// progress file can hold any delay; the field keeps it, but the game must
// not freeze on it (a second per pixel is a minute per move).
static const float MAX_STEP_DELAY = 0.05f;

float rest_for_step_delay(float delay)
{
    if (!(delay > 0.0f)) return 0.0f;   // zero, negative or not a number
    return delay > MAX_STEP_DELAY ? MAX_STEP_DELAY : delay;
}

static void change_speed()
{
    game.speed_level = game.speed_level < SPEED_LEVELS ? game.speed_level + 1 : 1;
    if (game.speed_level >= 1 && game.speed_level <= SPEED_LEVELS)
        game.step_delay = SPEED_DELAYS[game.speed_level - 1];
}

static void wait_for_key_release(int keycode)
{
    do {
        al_get_keyboard_state(&game.keyboard);
    } while (al_key_down(&game.keyboard, keycode));
}

static bool button_clicked(int zone)
{
    return game.hot_zone == zone && game.mouse_buttons == MOUSE_LEFT_ONLY;
}

// Every load during play starts the board afresh: no history of the old
// board, and no half-made move running on over the new one.
static void forget_moves()
{
    clear_history();
    stop_move();
}

void rest_after_iteration()
{
    al_rest(rest_for_step_delay(game.step_delay));
    if (pushing == 1) al_rest(PUSH_EXTRA_REST);
    if (undo_done == 1) al_rest(UNDO_EXTRA_REST);
}

void main_loop()
{
    al_set_target_backbuffer(game.display);
    clear_history();
    stop_move();

    for (;;) {
        al_get_keyboard_state(&game.keyboard);
        poll_mouse();
        if (move_step == 0) read_move_keys();
        if (move_step == 1) record_move();
        advance_move();

        game.blocks_on_targets = 0;
        draw_board();
        if (pushing == 1 && move_step < CELL_SIZE)
            draw_moving_block(carried_block_x, carried_block_y);
        if (move_step == 0) move_direction = DIR_NONE;
        draw_player(move_direction);
        draw_hud_texts();

        if (key_down(ALLEGRO_KEY_S) && move_step == 0) {
            change_speed();
            wait_for_key_release(ALLEGRO_KEY_S);
        }
        draw_hud_buttons();

        if (key_down(ALLEGRO_KEY_I) || button_clicked(ZONE_INFO))
            draw_info_screen();
        if (key_down(ALLEGRO_KEY_R) || button_clicked(ZONE_RESTART))
            restart_level();
        if (game.blocks_on_targets == game.target_count) {
            show_level_complete();
            forget_moves();
        }
        if (button_clicked(ZONE_MENU) && show_menu()) forget_moves();
        if (key_down(ALLEGRO_KEY_ESCAPE)) return;

        undo_done = 0;
        if (move_step == 0 && key_down(ALLEGRO_KEY_BACKSPACE) &&
            !move_history.empty()) {
            undo_move();
            undo_done = 1;
        }
        if (key_down(ALLEGRO_KEY_M) && move_step == 0) {
            // 0 and 1 alternate; any other saved value falls into step too
            game.muted = game.muted >= 1 ? 0 : game.muted + 1;
            wait_for_key_release(ALLEGRO_KEY_M);
        }
        draw_sound_indicator();
        al_flip_display();
        end_move();
        rest_after_iteration();
    }
}
