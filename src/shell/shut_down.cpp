// Shutdown: keep the last picture as ekran.png, fade it out, save progress.
#include "game.h"

static const char SCREENSHOT_FILE[] = "ekran.png";

void shut_down()
{
    ALLEGRO_BITMAP *backbuffer = al_get_backbuffer(game.display);

    // The fade needs the last frame even when the file cannot be written
    // or read back (read-only folder, full disk): keep a copy in memory.
    ALLEGRO_BITMAP *last_frame = al_clone_bitmap(backbuffer);
    al_set_target_backbuffer(game.display);

    al_save_bitmap(SCREENSHOT_FILE, backbuffer);
    ALLEGRO_BITMAP *screenshot = al_load_bitmap(SCREENSHOT_FILE);
    game.board_bitmap[1] = screenshot ? screenshot : last_frame;

    if (game.board_bitmap[1]) {
        al_draw_bitmap(game.board_bitmap[1], 0, 0, 0);
        fade_out();
    }
    save_progress();
}
