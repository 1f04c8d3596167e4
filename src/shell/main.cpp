// Doduveza: push every block onto a target. The program's whole order.
#include "game.h"

int main(int, char **)
{
    start_up();
    show_title();
    fade_out();
    enter_level(game.current_level, ENTER_FADE_IN);
    main_loop();
    shut_down();
    return 0;
}
