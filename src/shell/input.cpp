// Input: the keyboard poll turned into the record the rules and screens read.
#include "game.h"

// Indexed by direction code, like InputState::arrow.
static const int ARROW_KEYS[DIRECTIONS + 1] = {
    0, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN};

static bool held(int keycode)
{
    return al_key_down(&game.keyboard, keycode);
}

void poll_input()
{
    al_get_keyboard_state(&game.keyboard);
    InputState &in = game.input;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) in.arrow[d] = held(ARROW_KEYS[d]);
    in.undo = held(ALLEGRO_KEY_BACKSPACE);
    in.restart = held(ALLEGRO_KEY_R);
    in.speed = held(ALLEGRO_KEY_S);
    in.sound = held(ALLEGRO_KEY_M);
    in.info = held(ALLEGRO_KEY_I);
    in.leave = held(ALLEGRO_KEY_ESCAPE);
    in.enter = held(ALLEGRO_KEY_ENTER);
    in.pick_level = held(ALLEGRO_KEY_W);
    in.new_game = held(ALLEGRO_KEY_X);
}
