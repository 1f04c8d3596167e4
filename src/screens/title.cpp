// Title screen and the fades that open and close the game.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

static const int TITLE_CENTRE_X = 512;
static const int TITLE_Y = 350, SUBTITLE_Y = 380, TITLE_RULE_Y = 375;
static const int TITLE_RULE_HALF = 100;
static const int FADE_IN_FRAMES = 45;
static const int FADE_OUT_LEVELS = 128;
static const double TITLE_FRAME_REST = 0.05, TITLE_HOLD = 1.0;
static const double TITLE_HOLD_SLICE =
    0.01; // how often the hold looks at the window
static const double FADE_OUT_REST = 0.003, BOARD_FADE_REST = 0.03;

static const ALLEGRO_COLOR &frame_black()
{
    static const ALLEGRO_COLOR c = al_map_rgb(0, 0, 0);
    return c;
}

// The common look of every box laid over the board: the region's shape in
// translucent black, framed black then green on the same corners.
void draw_overlay_box(const SheetRegion &box, int alpha, int x, int y)
{
    al_draw_tinted_bitmap_region(game.tiles, al_map_rgba(0, 0, 0, alpha), box.x,
                                 box.y, box.w, box.h, x, y, 0);
    al_draw_rectangle(x, y, x + box.w, y + box.h, frame_black(), 4);
    al_draw_rectangle(x, y, x + box.w, y + box.h, al_map_rgb(111, 222, 111), 2);
}

// The fades read no keys, but the window may change size under them (a
// game that starts in full screen gets its size during the title).
static void fade_in_slot(double rest)
{
    for (int i = 0; i < FADE_IN_FRAMES; i++) {
        take_display_events();
        al_draw_tinted_bitmap(game.board_bitmap[1], al_map_rgba(i, i, i, i), 0,
                              0, 0);
        al_rest(rest);
        al_flip_display();
    }
}

void show_title()
{
    al_set_target_bitmap(game.board_bitmap[1]);
    al_draw_textf(game.font_large, al_map_rgb(100, 180, 180), TITLE_CENTRE_X,
                  TITLE_Y, ALLEGRO_ALIGN_CENTRE, "%s",
                  translate("D O D U V E Z A"));
    al_draw_line(TITLE_CENTRE_X - TITLE_RULE_HALF, TITLE_RULE_Y,
                 TITLE_CENTRE_X + TITLE_RULE_HALF, TITLE_RULE_Y,
                 al_map_rgb(100, 130, 130), 1.0f);
    al_draw_textf(game.font_small, al_map_rgb(50, 100, 100), TITLE_CENTRE_X,
                  SUBTITLE_Y, ALLEGRO_ALIGN_CENTRE, "%s",
                  translate("Gra w stylu 'Lomidar' (2014)"));
    al_set_target_backbuffer(game.display);
    fade_in_slot(TITLE_FRAME_REST);
    keep_shown_picture();
    double until = al_get_time() + TITLE_HOLD;
    while (al_get_time() < until) {
        take_display_events();
        al_rest(TITLE_HOLD_SLICE);
    }
    drop_shown_picture();
}

// A second signal means the player (or the system) will not wait: the
// rest of the fade goes (the saves are done before it starts).
static const int SIGNALS_THAT_CUT_THE_FADE = 2;

void fade_out()
{
    for (int n = FADE_OUT_LEVELS; n >= 1; n--) {
        if (count_quit_signals() >= SIGNALS_THAT_CUT_THE_FADE) break;
        take_display_events();
        al_draw_tinted_bitmap(game.board_bitmap[1],
                              al_map_rgba(n, n, n, 256 - n), 0, 0, 0);
        al_rest(FADE_OUT_REST);
        al_flip_display();
    }
}

void fade_in_board()
{
    al_set_target_bitmap(game.board_bitmap[1]);
    draw_board();
    al_set_target_backbuffer(game.display);
    fade_in_slot(BOARD_FADE_REST);
}
