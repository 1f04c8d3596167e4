// Shutdown: keep the last picture as ekran.png, fade it out, save progress
// and the window's settings.
#include "game.h"

static const char SCREENSHOT_FILE[] = "ekran.png";

void shut_down()
{
    ALLEGRO_BITMAP *backbuffer = al_get_backbuffer(game.display);
    // A window of any other size still leaves the game's own 1020 x 710
    // picture, taken back from the scaled one.
    ALLEGRO_BITMAP *picture =
        view_is_identity() ? backbuffer : copy_game_picture();
    if (!picture) picture = backbuffer;

    // The fade needs the last frame even when the file cannot be written
    // or read back (read-only folder, full disk): keep a copy in memory.
    ALLEGRO_BITMAP *last_frame = al_clone_bitmap(picture);
    al_set_target_backbuffer(game.display);

    al_save_bitmap(SCREENSHOT_FILE, picture);
    ALLEGRO_BITMAP *screenshot = al_load_bitmap(SCREENSHOT_FILE);
    game.board_bitmap[1] = screenshot ? screenshot : last_frame;

    if (game.board_bitmap[1]) {
        al_draw_bitmap(game.board_bitmap[1], 0, 0, 0);
        fade_out();
    }
    save_progress();
    save_window_settings();
}
