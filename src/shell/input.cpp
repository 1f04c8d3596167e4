// Input: the keyboard poll turned into the record the rules and screens
// read, and the requests to quit that come from outside the game (the
// window's close button, a signal) read as Esc. The window's own changes
// (a new size, F11) are taken here too, so every screen that polls
// follows them.
#include "game.h"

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
static bool hint_key_was_down = false;          // and so does H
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

void poll_input()
{
    al_get_keyboard_state(&game.keyboard);
    bool full_screen_key = held(ALLEGRO_KEY_F11);
    if (full_screen_key && !full_screen_key_was_down) toggle_full_screen();
    full_screen_key_was_down = full_screen_key;
    InputState &in = game.input;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) in.arrow[d] = held(ARROW_KEYS[d]);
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
    bool hint_key = held(ALLEGRO_KEY_H);
    in.hint = hint_key && !hint_key_was_down;
    hint_key_was_down = hint_key;
}
