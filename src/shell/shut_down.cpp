// Shutdown: keep the last picture as ekran.png, fade it out, save progress
// and the window's settings.
#include "game.h"

static const char SCREENSHOT_FILE[] = "ekran.png";

void shut_down()
{
    // The game's own 1020 x 710 picture, at any window size, held in
    // memory: the fade needs it even when the file cannot be written or
    // read back (read-only folder, full disk).
    ALLEGRO_BITMAP *last_frame = copy_game_picture();
    al_set_target_backbuffer(game.display);

    al_save_bitmap(SCREENSHOT_FILE,
                   last_frame ? last_frame : al_get_backbuffer(game.display));
    ALLEGRO_BITMAP *screenshot = al_load_bitmap(SCREENSHOT_FILE);
    game.board_bitmap[1] = screenshot ? screenshot : last_frame;

    if (game.board_bitmap[1]) {
        al_draw_bitmap(game.board_bitmap[1], 0, 0, 0);
        fade_out();
    }
    save_progress();
    save_window_settings();
}
