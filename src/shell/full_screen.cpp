// Asking the window for full screen: in a file of its own, so the tests
// can stand in for a window that refuses.
#include "game.h"

bool ask_full_screen(bool on)
{
    return game.display &&
           al_set_display_flag(game.display, ALLEGRO_FULLSCREEN_WINDOW, on);
}
