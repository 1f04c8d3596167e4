// Input: the keyboard poll and the gamepad's events turned into the record
// the rules and screens read, and the requests to quit that come from
// outside the game (the window's close button, a signal) read as Esc. The window's own changes
// (a new size, F11) are taken here too, so every screen that polls
// follows them.
#include "game.h"

#include <algorithm>
#include <cmath>
#include <csignal>

// Indexed by direction code, like InputState::arrow.
static const int ARROW_KEYS[DIRECTIONS + 1] = {
    0, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN};

static bool held(int keycode)
{
    return al_key_down(&game.keyboard, keycode);
}

// The display's own events; keys and the mouse stay polled.
static ALLEGRO_EVENT_QUEUE *display_events = nullptr;
static bool close_requested = false;
static bool full_screen_key_was_down = false;   // F11 acts once per press
static volatile sig_atomic_t quit_signals = 0;

// Only a flag: the game notices it where it looks for Esc and ends through
// its normal shutdown, screenshot and save included.
static void note_quit_signal(int)
{
    quit_signals = quit_signals + 1;
}

void listen_for_quit()
{
    display_events = al_create_event_queue();
    if (display_events)
        al_register_event_source(display_events,
                                 al_get_display_event_source(game.display));
    struct sigaction action = {};
    action.sa_handler = note_quit_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal_number, &action, nullptr);
}

// The display's events: a close request is kept until it is acted on,
// and the picture follows a new size at once. The title, the fades and
// the ending, which read no keys, call this at every frame.
void take_display_events()
{
    ALLEGRO_EVENT event;
    bool resized = false;
    while (display_events && al_get_next_event(display_events, &event)) {
        if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) close_requested = true;
        if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE) resized = true;
    }
    // A drag sends many sizes; only the last one is followed.
    if (resized || window_size_changed()) follow_window_size();
    clear_bars();
    refresh_kept_picture();
}

bool quit_requested()
{
    take_display_events();
    return close_requested || quit_signals > 0;
}

int count_quit_signals()
{
    return quit_signals;
}

// The gamepad: its events keep `pad` as the buttons and sticks stand, and
// a button pressed and let go between two polls still counts for one, so
// a quick tap is never lost. Any pad plugged in drives the game.
static ALLEGRO_EVENT_QUEUE *pad_events = nullptr;
static PadState pad;
static bool pad_button_down[PAD_BUTTONS] = {};
static const float STICK_TAKEN = 0.5f;   // past half-way counts as pushed

void listen_for_pad()
{
    if (!al_install_joystick()) return;   // no joystick driver: keys only
    pad_events = al_create_event_queue();
    if (pad_events)
        al_register_event_source(pad_events, al_get_joystick_event_source());
}

// One event into `pad`. The d-pad comes as the stick Allegro flags
// digital (a hat) or, on some drivers, as buttons; the left stick is
// stick 0.
static void take_pad_event(const ALLEGRO_JOYSTICK_EVENT &event)
{
    int b = event.button;
    if (event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN && b >= 0 &&
        b < PAD_BUTTONS) {
        pad_button_down[b] = true;
        pad.button[b] = true;
    } else if (event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_UP && b >= 0 &&
               b < PAD_BUTTONS) {
        pad_button_down[b] = false;
    } else if (event.type == ALLEGRO_EVENT_JOYSTICK_AXIS && event.axis <= 1) {
        bool hat = al_get_joystick_stick_flags(event.id, event.stick) &
                   ALLEGRO_JOYFLAG_DIGITAL;
        if (hat) (event.axis == 0 ? pad.hat_x : pad.hat_y) = event.pos;
        else if (event.stick == 0)
            (event.axis == 0 ? pad.stick_x : pad.stick_y) = event.pos;
    }
}

// A pad plugged in or pulled out: Allegro's list is brought up to date
// and nothing is held any more, so a pulled pad leaves no key down.
static void take_pad_events()
{
    for (int b = 0; b < PAD_BUTTONS; b++) pad.button[b] = pad_button_down[b];
    ALLEGRO_EVENT event;
    while (pad_events && al_get_next_event(pad_events, &event)) {
        if (event.type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION) {
            al_reconfigure_joysticks();
            pad = PadState();
            for (bool &down : pad_button_down) down = false;
        } else {
            take_pad_event(event.joystick);
        }
    }
}

static int stick_direction(float x, float y)
{
    if (std::fabs(x) < STICK_TAKEN && std::fabs(y) < STICK_TAKEN) return DIR_NONE;
    if (std::fabs(x) >= std::fabs(y)) return x > 0 ? DIR_RIGHT : DIR_LEFT;
    return y > 0 ? DIR_DOWN : DIR_UP;
}

// What the pad means, added to what the keys mean: the d-pad and the
// left stick are the arrows (held, they repeat as a held arrow does), A
// Enter, B BackSpace, X Space, Y H, Back R, Start the MENU button.
void read_pad_state(const PadState &p, InputState *in)
{
    in->arrow[stick_direction(p.stick_x, p.stick_y)] = true;
    in->arrow[stick_direction(p.hat_x, p.hat_y)] = true;
    in->arrow[DIR_NONE] = false;
    in->arrow[DIR_LEFT] |= p.button[PAD_BUTTON_DPAD_LEFT];
    in->arrow[DIR_RIGHT] |= p.button[PAD_BUTTON_DPAD_RIGHT];
    in->arrow[DIR_UP] |= p.button[PAD_BUTTON_DPAD_UP];
    in->arrow[DIR_DOWN] |= p.button[PAD_BUTTON_DPAD_DOWN];
    in->enter |= p.button[PAD_BUTTON_A];
    in->undo |= p.button[PAD_BUTTON_B];
    in->redo |= p.button[PAD_BUTTON_X];
    in->hint |= p.button[PAD_BUTTON_Y];
    in->restart |= p.button[PAD_BUTTON_BACK];
    in->menu |= p.button[PAD_BUTTON_START];
}

void poll_input()
{
    al_get_keyboard_state(&game.keyboard);
    bool full_screen_key = held(ALLEGRO_KEY_F11);
    if (full_screen_key && !full_screen_key_was_down) toggle_full_screen();
    full_screen_key_was_down = full_screen_key;
    InputState &in = game.input;
    in.undo = held(ALLEGRO_KEY_BACKSPACE);
    in.redo = held(ALLEGRO_KEY_SPACE);
    in.restart = held(ALLEGRO_KEY_R);
    in.speed = held(ALLEGRO_KEY_S);
    in.sound = held(ALLEGRO_KEY_M);
    in.info = held(ALLEGRO_KEY_I);
    in.leave = held(ALLEGRO_KEY_ESCAPE) || quit_requested();
    in.enter = held(ALLEGRO_KEY_ENTER);
    in.pick_level = held(ALLEGRO_KEY_W);
    in.new_game = held(ALLEGRO_KEY_X);
    in.hint = held(ALLEGRO_KEY_H);
    in.menu = false;
    bool was_down[DIRECTIONS + 1];
    std::copy(in.arrow, in.arrow + DIRECTIONS + 1, was_down);
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) in.arrow[d] = held(ARROW_KEYS[d]);
    take_pad_events();
    read_pad_state(pad, &in);
    in.direction_pressed = DIR_NONE;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        if (in.arrow[d] && !was_down[d]) in.direction_pressed = d;
}
