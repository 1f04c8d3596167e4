// Heads-up bar and the mouse: the poll, its hot zones, the bar's drawing.
#include "../shell/game.h"

// Hot zones, inclusive bounds in window pixels.
struct HotZone {
    int code;
    int left, right, top, bottom;
};

// A button's zone is exactly its body as drawn in the strip.
static constexpr HotZone place_button_zone(int code, int button)
{
    const SheetRegion &b = SHEET_BUTTONS[button];
    return {code, place_strip_x(b.x), place_strip_x(b.x + b.w - 1),
            place_strip_y(b.y), place_strip_y(b.y + b.h - 1)};
}

static const HotZone BAR_ZONES[] = {
    place_button_zone(ZONE_INFO, SHEET_BUTTON_INFO),
    place_button_zone(ZONE_RESTART, SHEET_BUTTON_REPLAY),
    place_button_zone(ZONE_MENU, SHEET_BUTTON_MENU),
    {ZONE_BACK, 636, 761, 438, 460},
};

// Level cells of the level select, on the grid its plates are drawn on; a
// cell's zone leaves out the plate's leftmost column, its top row and its
// two bottom rows.
static const int CELL_GRID_COLUMNS = LEVEL_GRID_COLUMNS;
static const int CELL_GRID_ROWS = LEVEL_GRID_ROWS;
static_assert(CELL_GRID_COLUMNS * CELL_GRID_ROWS == LEVEL_SELECT_CELLS);
static const int CELL_PITCH_X = LEVEL_GRID_PITCH_X;
static const int CELL_PITCH_Y = LEVEL_GRID_PITCH_Y;
static const int CELL_ZONE_INSET = 1, CELL_ZONE_BOTTOM_TRIM = 2;
static const int CELL_ZONE_LEFT = LEVEL_GRID_LEFT + CELL_ZONE_INSET;
static const int CELL_ZONE_TOP = LEVEL_GRID_TOP + CELL_ZONE_INSET;
static const int CELL_ZONE_WIDTH = SHEET_LEVEL_ICON_BASE.w - CELL_ZONE_INSET;
static const int CELL_ZONE_HEIGHT =
    SHEET_LEVEL_ICON_BASE.h - CELL_ZONE_INSET - CELL_ZONE_BOTTOM_TRIM;

static const int LEVEL_TEXT_X = 658, SPEED_TEXT_X = 100, HUD_TEXT_Y = 10;
// The counters share the free middle of the bar, left of where the
// level-complete box covers it, so they stay in view while it is up.
static const int MOVES_TEXT_X = 300, PUSHES_TEXT_X = 460;
static const int SOUND_INDICATOR_DX = 660;   // from board_offset_x

struct Highlight {
    int zone;
    SheetRegion region;
};

static const Highlight HIGHLIGHTS[] = {
    {ZONE_INFO, SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_INFO]},
    {ZONE_RESTART, SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_REPLAY]},
    {ZONE_MENU, SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_MENU]},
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

// Everything that acts on the mouse acts on the poll before the latest,
// in the game's 1020 x 710 pixels whatever the window's size.
void poll_mouse()
{
    game.hot_zone = ZONE_NONE;
    game.mouse_x = window_to_game_x(game.mouse.x);
    game.mouse_y = window_to_game_y(game.mouse.y);
    game.mouse_buttons = game.mouse.buttons;
    al_get_mouse_state(&game.mouse);
    game.hot_zone = find_hot_zone(game.mouse_x, game.mouse_y);
}

void draw_hud_texts()
{
    al_draw_textf(game.font_medium, al_map_rgb(200, 200, 200), LEVEL_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Poz. %d"),
                  game.current_level);
    al_draw_textf(game.font_medium, al_map_rgb(222, 222, 222), SPEED_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Szybkość: %d"),
                  game.speed_level);
    al_draw_textf(game.font_medium, al_map_rgb(222, 222, 222), MOVES_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Ruchy: %d"),
                  count_moves());
    al_draw_textf(game.font_medium, al_map_rgb(222, 222, 222), PUSHES_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Pchnięcia: %d"),
                  count_pushes());
}

void draw_hud_buttons()
{
    draw_sheet_region(SHEET_BUTTON_STRIP, BUTTON_STRIP_X, BUTTON_STRIP_Y);
    for (const Highlight &h : HIGHLIGHTS)
        if (game.hot_zone == h.zone)
            draw_sheet_region(h.region, place_strip_x(h.region.x),
                              place_strip_y(SHEET_HIGHLIGHT_SOURCE_Y));
}

void draw_sound_indicator()
{
    int x = game.board_offset_x + SOUND_INDICATOR_DX;
    if (game.muted == 0)
        draw_sheet_region(SHEET_SOUND_ON, x, 0);
    else if (game.muted == 1)
        draw_sheet_region(SHEET_SOUND_OFF, x, 0);
}
