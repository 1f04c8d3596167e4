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

// Where the title or a board's fade stands: the frame of the fade in, the
// end of the hold, the level of the fade out.
enum TitlePhase { FADING_IN, HOLDING, FADING_OUT };
static TitlePhase phase = FADING_IN;
static int frame = 0;
static double hold_until = 0;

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

// The fades draw on the canvas, each frame over the frames before.
static void draw_on_canvas(ALLEGRO_COLOR tint)
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_bitmap(game.canvas);
    al_draw_tinted_bitmap(game.board_bitmap[1], tint, 0, 0, 0);
    al_set_target_bitmap(target);
}

void draw_canvas()
{
    al_draw_bitmap(game.canvas, 0, 0, 0);
}

// The title's words go on the slot the fades draw from; the canvas starts
// black.
void open_title()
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
    al_set_target_bitmap(game.canvas);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_target_backbuffer(game.display);
    phase = FADING_IN;
    frame = 0;
}

// Fades in, holds a second, fades out, then the level in play comes up.
Request update_title()
{
    if (phase == FADING_IN) {
        draw_on_canvas(al_map_rgba(frame, frame, frame, frame));
        if (++frame == FADE_IN_FRAMES) {
            phase = HOLDING;
            hold_until = al_get_time() + TITLE_HOLD;
        }
    } else if (phase == HOLDING) {
        if (al_get_time() >= hold_until) {
            phase = FADING_OUT;
            frame = FADE_OUT_LEVELS;
        }
    } else {
        draw_on_canvas(al_map_rgba(frame, frame, frame, 256 - frame));
        if (--frame < 1)
            return {REQUEST_ENTER_LEVEL, SCREEN_PLAY, game.current_level,
                    ENTER_FADE_IN};
    }
    return {};
}

double rest_in_title()
{
    if (phase == FADING_IN) return TITLE_FRAME_REST;
    return phase == HOLDING ? TITLE_HOLD_SLICE : FADE_OUT_REST;
}

// The board of the level just entered, faded in over the picture before.
void open_board_fade_in()
{
    al_set_target_bitmap(game.board_bitmap[1]);
    draw_board();
    al_set_target_backbuffer(game.display);
    frame = 0;
}

Request update_board_fade_in()
{
    draw_on_canvas(al_map_rgba(frame, frame, frame, frame));
    if (++frame == FADE_IN_FRAMES) return {REQUEST_CLOSE};
    return {};
}

double rest_in_board_fade_in()
{
    return BOARD_FADE_REST;
}

// The game's last picture is faded out after the loop, from
// board_bitmap[1].
int count_fade_out_steps()
{
    return FADE_OUT_LEVELS;
}

double rest_in_fade_out()
{
    return FADE_OUT_REST;
}

// Step `n` of count_fade_out_steps(), counted down to 1: the last picture
// a little darker each time.
void draw_fade_out(int n)
{
    al_draw_tinted_bitmap(game.board_bitmap[1], al_map_rgba(n, n, n, 256 - n),
                          0, 0, 0);
}
