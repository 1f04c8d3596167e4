// Heads-up bar and the mouse: the poll, its hot zones, the bar's drawing.
#include "../shell/game.h"

// Hot zones, inclusive bounds in window pixels.
struct HotZone {
    int code;
    int left, right, top, bottom;
};

static const HotZone BAR_ZONES[] = {
    {ZONE_INFO, 751, 799, 6, 24},
    {ZONE_RESTART, 831, 909, 6, 24},
    {ZONE_MENU, 933, 987, 6, 24},
    {ZONE_BACK, 636, 761, 438, 460},
};

// Level cells of the level select: 10 across, 5 down.
static const int CELL_ZONE_LEFT = 481, CELL_ZONE_TOP = 251;
static const int CELL_ZONE_WIDTH = 39, CELL_ZONE_HEIGHT = 24;
static const int CELL_PITCH_X = 45, CELL_PITCH_Y = 30;
static const int CELL_GRID_COLUMNS = 10, CELL_GRID_ROWS = 5;

static const int LEVEL_TEXT_X = 658, SPEED_TEXT_X = 100, HUD_TEXT_Y = 10;
static const int STRIP_SRC_X = 10, STRIP_SRC_Y = 195, STRIP_W = 240, STRIP_H = 22;
static const int STRIP_X = 750, STRIP_Y = 6;
static const int SOUND_ICON_SRC_X = 340, SOUND_ICON_SRC_Y = 175;
static const int SOUND_ICON_W = 60, SOUND_ICON_H = 30;
static const int SOUND_OFF_SRC_X = 60, SOUND_OFF_SRC_Y = 30, SOUND_OFF_H = 28;
static const int SOUND_INDICATOR_DX = 660;   // from board_offset_x

struct Highlight {
    int zone;
    int src_x, src_y, w, h;
    int x, y;
};

static const Highlight HIGHLIGHTS[] = {
    {ZONE_INFO, 15, 220, 50, 20, 755, 7},
    {ZONE_RESTART, 90, 220, 80, 20, 830, 7},
    {ZONE_MENU, 192, 220, 58, 20, 932, 7},
};

int find_hot_zone(int x, int y)
{
    for (const HotZone &z : BAR_ZONES)
        if (x >= z.left && x <= z.right && y >= z.top && y <= z.bottom)
            return z.code;
    for (int r = 0; r < CELL_GRID_ROWS; r++) {
        for (int c = 0; c < CELL_GRID_COLUMNS; c++) {
            int left = CELL_ZONE_LEFT + CELL_PITCH_X * c;
            int top = CELL_ZONE_TOP + CELL_PITCH_Y * r;
            if (x >= left && x < left + CELL_ZONE_WIDTH && y >= top &&
                y < top + CELL_ZONE_HEIGHT)
                return CELL_GRID_COLUMNS * r + c + 1;
        }
    }
    return ZONE_NONE;
}

// Everything that acts on the mouse acts on the poll before the latest.
void poll_mouse()
{
    game.hot_zone = ZONE_NONE;
    game.mouse_x = game.mouse.x;
    game.mouse_y = game.mouse.y;
    game.mouse_buttons = game.mouse.buttons;
    al_get_mouse_state(&game.mouse);
    game.hot_zone = find_hot_zone(game.mouse_x, game.mouse_y);
}

void draw_hud_texts()
{
    al_draw_textf(game.font_medium, al_map_rgb(200, 200, 200), LEVEL_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, "Poz. %d",
                  game.current_level);
    al_draw_textf(game.font_medium, al_map_rgb(222, 222, 222), SPEED_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, "Szybkość: %d",
                  game.speed_level);
}

void draw_hud_buttons()
{
    al_draw_bitmap_region(game.tiles, STRIP_SRC_X, STRIP_SRC_Y, STRIP_W,
                          STRIP_H, STRIP_X, STRIP_Y, 0);
    for (const Highlight &h : HIGHLIGHTS)
        if (game.hot_zone == h.zone)
            al_draw_bitmap_region(game.tiles, h.src_x, h.src_y, h.w, h.h, h.x,
                                  h.y, 0);
}

void draw_sound_indicator()
{
    int x = game.board_offset_x + SOUND_INDICATOR_DX;
    if (game.muted == 0)
        al_draw_bitmap_region(game.tiles, SOUND_ICON_SRC_X, SOUND_ICON_SRC_Y,
                              SOUND_ICON_W, SOUND_ICON_H, x, 0, 0);
    else if (game.muted == 1)
        al_draw_bitmap_region(game.tiles, SOUND_OFF_SRC_X, SOUND_OFF_SRC_Y,
                              CELL_SIZE, SOUND_OFF_H, x, 0, 0);
}
