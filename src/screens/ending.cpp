// Ending: a wall wipe, the closing picture zoomed in, and a new start.
#include "../shell/game.h"

static const SheetRegion WALL_TILE = find_tile_region(SHEET_TILE_WALL);
static const SheetRegion &PICTURE = SHEET_ENDING_PICTURE;
static const int WIPE_WIDTH = 1020, WIPE_HEIGHT = 720; // last tile origins
static const int ZOOM_FIRST = 240, ZOOM_LAST = 140;
static const int SHADOW_DX = 60, PICTURE_DX = 40, PICTURE_DY = -20;
static const float ZOOM_STEP = 0.01f;
static const double FRAME_REST = 0.003;
static const int RESET_SPEED = 2;

static void wipe_with_walls()
{
    for (int y = 0; y <= WIPE_HEIGHT; y += CELL_SIZE) {
        for (int x = 0; x <= WIPE_WIDTH; x += CELL_SIZE) {
            draw_sheet_region(WALL_TILE, x - game.board_offset_x,
                              y - game.board_offset_y);
            take_display_events();
            al_rest(FRAME_REST);
            al_flip_display();
        }
    }
}

static void zoom_picture()
{
    float s = 0.0f;
    for (int n = ZOOM_FIRST; n >= ZOOM_LAST; n--) {
        s += ZOOM_STEP;
        al_draw_tinted_scaled_rotated_bitmap_region(
            game.tiles, PICTURE.x, PICTURE.y, PICTURE.w, PICTURE.h,
            al_map_rgba_f(0, 0, 0, 0.2f), 0, 0, n + SHADOW_DX, n, s, s, 0, 0);
        al_draw_tinted_scaled_rotated_bitmap_region(
            game.tiles, PICTURE.x, PICTURE.y, PICTURE.w, PICTURE.h,
            al_map_rgba_f(1, 1, 1, 1), 0, 0, n + PICTURE_DX, n + PICTURE_DY, s,
            s, 0, 0);
        take_display_events();
        al_rest(FRAME_REST);
        al_flip_display();
    }
}

void play_ending()
{
    wipe_with_walls();
    zoom_picture();
    ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
    al_draw_textf(game.font_large, black, 240, 540, ALLEGRO_ALIGN_LEFT,
                  translate("I to już wszystko "));
    al_draw_textf(game.font_medium, black, 650, 535, ALLEGRO_ALIGN_LEFT,
                  translate("[ENTER] - nowa gra"));
    al_draw_textf(game.font_medium, black, 650, 555, ALLEGRO_ALIGN_LEFT,
                  translate("[Esc]       - koniec gry"));
    keep_shown_picture();
    al_flip_display();
    start_progress_over();
}

// The whole game is done: the progress starts again from the first level at
// the middle speed, and is saved at once.
void start_progress_over()
{
    game.unlocked_level = 1;
    game.current_level = 0;
    game.speed_level = RESET_SPEED;
    game.step_delay = SPEED_DELAYS[RESET_SPEED - 1];
    write_progress();
}
