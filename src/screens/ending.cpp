// Ending: a wall wipe, the closing picture zoomed in, and a new start,
// a step a frame of the loop.
#include "../shell/game.h"

static const SheetRegion WALL_TILE = find_tile_region(SHEET_TILE_WALL);
static const SheetRegion &PICTURE = SHEET_ENDING_PICTURE;
static const int WIPE_WIDTH = 1020, WIPE_HEIGHT = 720; // last tile origins
static const int ZOOM_FIRST = 240, ZOOM_LAST = 140;
static const int SHADOW_DX = 60, PICTURE_DX = 40, PICTURE_DY = -20;
static const float ZOOM_STEP = 0.01f;
static const double FRAME_REST = 0.003;
static const int RESET_SPEED = 2;

// The wipe lays one wall tile a frame, then the picture comes nearer a
// step a frame; each step is drawn on the canvas over the steps before.
static const int WIPE_COLUMNS = WIPE_WIDTH / CELL_SIZE + 1;
static const int WIPE_STEPS = WIPE_COLUMNS * (WIPE_HEIGHT / CELL_SIZE + 1);
static const int ZOOM_STEPS = ZOOM_FIRST - ZOOM_LAST + 1;
static int step = 0;
static float zoom_scale = 0; // grown a step at a time, as it is drawn

void open_ending()
{
    step = 0;
    zoom_scale = 0;
}

static void draw_wipe_tile(int n)
{
    int x = CELL_SIZE * (n % WIPE_COLUMNS), y = CELL_SIZE * (n / WIPE_COLUMNS);
    draw_sheet_region(WALL_TILE, x - game.board_offset_x,
                      y - game.board_offset_y);
}

static void draw_zoom_step(int k)
{
    int n = ZOOM_FIRST - k;
    zoom_scale += ZOOM_STEP;
    float s = zoom_scale;
    al_draw_tinted_scaled_rotated_bitmap_region(
        game.tiles, PICTURE.x, PICTURE.y, PICTURE.w, PICTURE.h,
        al_map_rgba_f(0, 0, 0, 0.2f), 0, 0, n + SHADOW_DX, n, s, s, 0, 0);
    al_draw_tinted_scaled_rotated_bitmap_region(
        game.tiles, PICTURE.x, PICTURE.y, PICTURE.w, PICTURE.h,
        al_map_rgba_f(1, 1, 1, 1), 0, 0, n + PICTURE_DX, n + PICTURE_DY, s, s,
        0, 0);
}

static void draw_closing_words()
{
    ALLEGRO_COLOR black = al_map_rgb(0, 0, 0);
    al_draw_textf(game.font_large, black, 240, 540, ALLEGRO_ALIGN_LEFT,
                  translate("I to już wszystko "));
    al_draw_textf(game.font_medium, black, 650, 535, ALLEGRO_ALIGN_LEFT,
                  translate("[ENTER] - nowa gra"));
    al_draw_textf(game.font_medium, black, 650, 555, ALLEGRO_ALIGN_LEFT,
                  translate("[Esc]       - koniec gry"));
}

// One step of the ending on the canvas; after the last, the progress
// starts over and the closing picture waits as the level-complete box
// does.
Request update_ending()
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_bitmap(game.canvas);
    if (step < WIPE_STEPS)
        draw_wipe_tile(step);
    else if (step < WIPE_STEPS + ZOOM_STEPS)
        draw_zoom_step(step - WIPE_STEPS);
    else
        draw_closing_words();
    al_set_target_bitmap(target);
    if (step++ < WIPE_STEPS + ZOOM_STEPS) return {};
    start_progress_over();
    return {REQUEST_REPLACE, SCREEN_LEVEL_COMPLETE};
}

double rest_in_ending()
{
    return FRAME_REST;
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
