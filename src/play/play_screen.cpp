// The play screen: one frame of the rules in the loop's order, what the
// frame asks of the loop (the menu, the level-complete box, a paste, the
// end), and the frame's picture.
#include "../shell/game.h"

#include <chrono>

static const double PUSH_EXTRA_REST = 0.001; // a push is a touch heavier
static const double UNDO_EXTRA_REST = 0.1;   // held BackSpace: ~10 undos/s
// A tap of BackSpace or Space takes one move back or redoes one; held,
// the key goes on after this long, at the extra rest's pace.
static const double UNDO_REPEAT_AFTER = 0.3;

// Presses that wait for the ball to rest: S, M, Ctrl+V, and the first
// undo or redo of a press. A press made during a move acts at rest if the
// key is still held then; a tap that is over by then is dropped.
static bool speed_wanted = false, sound_wanted = false, paste_wanted = false;
static bool undo_wanted = false, redo_wanted = false;
static double undo_key_down_at = 0, redo_key_down_at = 0;

// Longest rest one iteration takes for the speed setting. A damaged
// progress file can hold any delay; the field keeps it, but the game must
// not freeze on it (a second per pixel is a minute per move).
static const float MAX_STEP_DELAY = 0.05f;

float rest_for_step_delay(float delay)
{
    if (!(delay > 0.0f)) return 0.0f; // zero, negative or not a number
    return delay > MAX_STEP_DELAY ? MAX_STEP_DELAY : delay;
}

void change_speed()
{
    game.speed_level =
        game.speed_level < SPEED_LEVELS ? game.speed_level + 1 : 1;
    if (game.speed_level >= 1 && game.speed_level <= SPEED_LEVELS)
        game.step_delay = SPEED_DELAYS[game.speed_level - 1];
}

// A bar button acts while the left button, pressed on this screen, is
// held over it.
static bool button_held(int zone)
{
    return game.hot_zone == zone && game.mouse_buttons == MOUSE_LEFT_ONLY &&
           game.mouse_owned;
}

static bool button_clicked(int zone)
{
    return game.hot_zone == zone && game.mouse_buttons == MOUSE_LEFT_ONLY &&
           game.mouse_pressed;
}

// Keeps a press waiting while its key is held.
static void note_wanted(bool *wanted, bool held, bool pressed)
{
    *wanted = (*wanted && held) || pressed;
}

// Undo first, then redo: one of them per frame at rest, on a press, and
// on and on while the key stays held past UNDO_REPEAT_AFTER.
static void take_back_or_redo()
{
    const InputState &in = game.input, &pressed = game.pressed;
    double now = std::chrono::duration<double>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    if (pressed.undo) undo_key_down_at = now;
    if (pressed.redo) redo_key_down_at = now;
    note_wanted(&undo_wanted, in.undo, pressed.undo);
    note_wanted(&redo_wanted, in.redo, pressed.redo);
    bool undo =
        undo_wanted || (in.undo && now - undo_key_down_at >= UNDO_REPEAT_AFTER);
    bool redo =
        redo_wanted || (in.redo && now - redo_key_down_at >= UNDO_REPEAT_AFTER);
    PlayState &play = game.play;
    play.took_back = false;
    if (play.frame != 0) return;
    if (undo && !play.history.empty()) {
        undo_move();
        play.took_back = true;
    } else if (!undo && redo && redo_move()) {
        play.took_back = true; // Space redoes at BackSpace's rate
    }
    undo_wanted = redo_wanted = false;
}

// One iteration of play in the loop's order: start, record and advance a
// move, act on the keys and the bar's buttons, end the move. The picture
// is draw_play's, after it.
Request update_play()
{
    const InputState &in = game.input, &pressed = game.pressed;
    const PlayState &play = game.play;
    Request request;
    steer_walk();
    // H acts once per press; the next push of the same solution is made
    // at once.
    if (pressed.hint) ask_for_hint();
    update_hint();
    if (play.frame == 0) read_move_keys();
    if (play.frame == 1) record_move();
    advance_move();
    game.blocks_on_targets = count_blocks_on_targets();

    note_wanted(&speed_wanted, in.speed, pressed.speed);
    if (speed_wanted && play.frame == 0) {
        change_speed();
        speed_wanted = false;
    }
    if (in.restart || button_held(ZONE_RESTART)) restart_level();
    if (game.blocks_on_targets == game.target_count)
        request = {REQUEST_OPEN,
                   ending_due() ? SCREEN_ENDING : SCREEN_COMPLETE_HOLD};
    else if (button_clicked(ZONE_MENU) || pressed.menu)
        request = {REQUEST_OPEN, SCREEN_MENU};
    if (in.leave) return {REQUEST_QUIT};

    take_back_or_redo();
    // A pasted collection starts at once, so the paste waits for rest.
    note_wanted(&paste_wanted, in.paste, pressed.paste);
    if (paste_wanted && play.frame == 0 && request.kind == REQUEST_NONE) {
        request.kind = REQUEST_PASTE;
        paste_wanted = false;
    }
    note_wanted(&sound_wanted, in.sound, pressed.sound);
    if (sound_wanted && play.frame == 0) {
        // 0 and 1 alternate; any other saved value falls into step too
        game.muted = game.muted >= 1 ? 0 : game.muted + 1;
        sound_wanted = false;
    }
    // The zoom steps at once, even in a move: it changes only pixels.
    if (pressed.zoom_in || pressed.zoom_out) {
        game.zoom_cell = pressed.zoom_in ? zoom_in_cell(game.board_view)
                                         : zoom_out_cell(game.board_view);
        update_board_view();
    }
    if (pressed.help && request.kind == REQUEST_NONE)
        request = {REQUEST_OPEN, SCREEN_KEYS};
    if (pressed.edit && play.frame == 0 && request.kind == REQUEST_NONE)
        request = {REQUEST_EDIT};
    end_move();
    act_on_kept_moves_keys(request);
    return request;
}

// The rules alone, from game.input and the mouse fields as a test or the
// fuzzer sets them: their presses are worked out as a poll would, and
// nothing the frame asks for is carried out but the end.
bool run_frame()
{
    work_out_presses();
    return update_play().kind != REQUEST_QUIT;
}

// The frame of play: board, the carried block, the ball, the bar, the info
// box while it is asked for, and the sound indicator.
void draw_play()
{
    draw_board();
    draw_stuck_marks();
    draw_carried_block();
    draw_player();
    draw_board_bar();
    draw_hud_texts();
    draw_hud_buttons();
    if (game.input.info || button_held(ZONE_INFO)) draw_info_screen();
    draw_sound_indicator();
}

// A frame of play rests for the speed setting, a push a touch more, and
// an undo or a redo at its own pace.
double rest_after_play()
{
    double rest = rest_for_step_delay(game.step_delay);
    if (game.play.carrying) rest += PUSH_EXTRA_REST;
    if (game.play.took_back) rest += UNDO_EXTRA_REST;
    return rest;
}

// A new level, or play coming back to the front, starts with no press
// waiting.
void forget_waiting_presses()
{
    speed_wanted = sound_wanted = paste_wanted = false;
    undo_wanted = redo_wanted = false;
}
