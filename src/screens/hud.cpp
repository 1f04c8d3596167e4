// Heads-up bar: the level, the speed, the counters or the bar's message,
// the sound indicator and the button strip with the highlight of the
// button under the mouse.
#include "../shell/game.h"

#include <chrono>
#include <limits>

static const int LEVEL_TEXT_X = 658, SPEED_TEXT_X = 100, HUD_TEXT_Y = 10;
// The counters share the free middle of the bar, left of where the
// level-complete box covers it, so they stay in view while it is up.
static const int MOVES_TEXT_X = 300, PUSHES_TEXT_X = 460;
static const int MESSAGE_TEXT_X = (MOVES_TEXT_X + PUSHES_TEXT_X) / 2;
// Room for the message between the speed (left) and the level (right); a
// longer one takes the small font.
static const int MESSAGE_ROOM = 440;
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

double clock_seconds()
{
    return std::chrono::duration<double>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void show_bar_message(const char *text, BarMessageKind kind, double seconds)
{
    game.bar_message = text;
    game.bar_message_kind = kind;
    game.bar_message_until = seconds == BAR_UNTIL_CLEARED
                                 ? std::numeric_limits<double>::infinity()
                                 : clock_seconds() + seconds;
}

void clear_bar_message(BarMessageKind kind)
{
    if (game.bar_message_kind == kind) game.bar_message.clear();
}

const char *standing_bar_message()
{
    if (!game.bar_message.empty() && clock_seconds() >= game.bar_message_until)
        game.bar_message.clear();
    return game.bar_message.empty() ? nullptr : game.bar_message.c_str();
}

// A message too long for the room even in the small font (a level left
// out with its reason) takes the whole bar left of the buttons, in place
// of the level and the speed too.
static const int WIDE_MESSAGE_X = BUTTON_STRIP_X / 2;

static bool is_wide_message(const char *text)
{
    return al_get_text_width(game.font_small, text) > MESSAGE_ROOM;
}

// A warning of play is amber, a note teal.
static void draw_bar_message(const char *text)
{
    ALLEGRO_COLOR colour = game.bar_message_kind == BAR_WARNING
                               ? al_map_rgb(240, 200, 120)
                               : al_map_rgb(100, 180, 180);
    ALLEGRO_FONT *font = game.font_medium;
    if (al_get_text_width(font, text) > MESSAGE_ROOM) font = game.font_small;
    int x = is_wide_message(text) ? WIDE_MESSAGE_X : MESSAGE_TEXT_X;
    al_draw_text(font, colour, x, HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, text);
}

void draw_hud_texts()
{
    const char *message = standing_bar_message();
    if (message && is_wide_message(message)) {
        draw_bar_message(message);
        return;
    }
    al_draw_textf(game.font_medium, al_map_rgb(200, 200, 200), LEVEL_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Poz. %d"),
                  game.current_level);
    al_draw_textf(game.font_medium, al_map_rgb(222, 222, 222), SPEED_TEXT_X,
                  HUD_TEXT_Y, ALLEGRO_ALIGN_CENTRE, translate("Szybkość: %d"),
                  game.speed_level);
    // A message stands for a while where the counters are.
    if (message) {
        draw_bar_message(message);
        return;
    }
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
