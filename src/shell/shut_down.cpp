// Shutdown: save the progress and the window's settings, keep the last
// picture as ekran.png, and fade that picture out.
#include "game.h"

#include <cstdio>

static const char SCREENSHOT_FILE[] = "ekran.png";

// The saves come first: the picture and the fade take time, and a kill
// that follows a SIGTERM closely must find nothing left unsaved. The fade
// is only looks, drawn from the game's own 1020 x 710 picture held in
// memory at any window size, so it shows this game's last frame even
// where ekran.png cannot be written (a read-only folder, a full disk).
void shut_down()
{
    save_window_settings();
    save_progress();

    ALLEGRO_BITMAP *last_frame = copy_game_picture();
    al_set_target_backbuffer(game.display);
    if (!al_save_bitmap(SCREENSHOT_FILE, last_frame
                                             ? last_frame
                                             : al_get_backbuffer(game.display)))
        std::fprintf(stderr, "doduveza: cannot write %s\n", SCREENSHOT_FILE);
    if (last_frame) {
        game.board_bitmap[1] = last_frame;
        al_draw_bitmap(last_frame, 0, 0, 0);
        fade_out_at_end();
    }
}
