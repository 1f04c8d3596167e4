// Heads-up bar: the level, the speed, the counters, the sound indicator
// and the button strip with the highlight of the button under the mouse.
#include "../shell/game.h"

static const int LEVEL_TEXT_X = 658, SPEED_TEXT_X = 100, HUD_TEXT_Y = 10;
// The counters share the free middle of the bar, left of where the
// level-complete box covers it, so they stay in view while it is up.
static const int MOVES_TEXT_X = 300, PUSHES_TEXT_X = 460;
static const int MESSAGE_TEXT_X = (MOVES_TEXT_X + PUSHES_TEXT_X) / 2;
static const int SOUND_INDICATOR_DX = 660; // from board_offset_x

struct Highlight {
    int zone;
    SheetRegion region;
};

static const Highlight HIGHLIGHTS[] = {
    {ZONE_INFO, SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_INFO]},
    {ZONE_RESTART, SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_REPLAY]},
    {ZONE_MENU, SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_MENU]},
};

void draw_hud_texts()
{
    al_draw_textf(game.font_medium, al_map_rgb(200, 200, 200), LEVEL_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Poz. %d"),
                  game.current_level);
    al_draw_textf(game.font_medium, al_map_rgb(222, 222, 222), SPEED_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Szybkość: %d"),
                  game.speed_level);
    if (draw_bar_message()) return;
    // A message stands for a while where the counters are.
    if (!game.bar_message.empty() && al_get_time() < game.bar_message_until) {
        al_draw_textf(game.font_medium, al_map_rgb(100, 180, 180),
                      MESSAGE_TEXT_X, HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, "%s",
                      game.bar_message.c_str());
        return;
    }
    game.bar_message.clear();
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
