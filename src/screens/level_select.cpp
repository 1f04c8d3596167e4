// Level select: pick any reached level with the mouse, with a preview.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

// The grid the mouse zones of shell/input.cpp follow.
static const int GRID_LEFT = LEVEL_GRID_LEFT, GRID_TOP = LEVEL_GRID_TOP;
static const int PITCH_X = LEVEL_GRID_PITCH_X, PITCH_Y = LEVEL_GRID_PITCH_Y;
static const int GRID_COLUMNS = LEVEL_GRID_COLUMNS;
static const int ICON_W = SHEET_LEVEL_ICON_BASE.w;
static const int ICON_H = SHEET_LEVEL_ICON_BASE.h;
static const int NUMBER_DX = 20, NUMBER_DY = 6;
static const int PAGE_TEXT_X = 700, PAGE_TITLE_Y = 220, BACK_TEXT_Y = 442;
static const int PREVIEW_X = 90, PREVIEW_Y = 200, PREVIEW_W = 400, PREVIEW_H = 300;
static const int FULL_BOARD_W = BOARD_COLUMNS * CELL_SIZE;
static const int FULL_BOARD_H = BOARD_ROWS * CELL_SIZE;
static const double PASS_REST = 0.001, HOVER_REST = 0.01;
static const int RECORD_GAP = 15;   // from the preview's foot to the record
static const int RECORD_TEXT_X = PREVIEW_X + PREVIEW_W / 2;
static const int RECORD_TEXT_Y = PREVIEW_Y + PREVIEW_H + RECORD_GAP;

static void draw_preview_board()
{
    al_set_target_bitmap(game.board_bitmap[0]);
    draw_board();
    al_set_target_backbuffer(game.display);
}

static void draw_level_grid(ALLEGRO_COLOR light, ALLEGRO_COLOR dark)
{
    for (int n = 1; n <= LEVEL_SELECT_CELLS; n++) {
        int r = (n - 1) / GRID_COLUMNS, c = (n - 1) % GRID_COLUMNS;
        int x = GRID_LEFT + PITCH_X * c, y = GRID_TOP + PITCH_Y * r;
        draw_sheet_region(SHEET_LEVEL_ICON_BASE, x, y);
        const SheetRegion *icon = nullptr;
        if (n < game.unlocked_level)
            icon = &SHEET_LEVEL_ICON_REACHED;
        else if (n == game.unlocked_level)
            icon = &SHEET_LEVEL_ICON_PROGRESS;
        else if (n <= game.level_count)
            icon = &SHEET_LEVEL_ICON_LOCKED;
        if (icon)
            draw_sheet_region(*icon, x, y);
        al_draw_textf(game.font_medium, dark, x + NUMBER_DX, y + NUMBER_DY,
                      ALLEGRO_ALIGN_CENTRE, " %d ", n);
        if (n <= game.level_count)
            al_draw_textf(game.font_medium, light, x + NUMBER_DX,
                          y + NUMBER_DY, ALLEGRO_ALIGN_CENTRE, " %d ", n);
    }
}

// The preview scales the whole 18 x 13 board into its frame; the bitmap
// holds only the window's part of it, so only that part is scaled (reading
// past a bitmap's edge would smear its border) and the rest stays black.
static void draw_preview()
{
    float sx = (float)PREVIEW_W / FULL_BOARD_W, sy = (float)PREVIEW_H / FULL_BOARD_H;
    al_draw_scaled_bitmap(game.board_bitmap[0], 0, 0, WINDOW_WIDTH,
                          WINDOW_HEIGHT, PREVIEW_X, PREVIEW_Y,
                          WINDOW_WIDTH * sx, WINDOW_HEIGHT * sy, 0);
}

// The level's line of wyniki.txt, by its fewest moves; nothing for a
// level never solved.
static void draw_best_result(int level, ALLEGRO_COLOR colour)
{
    BestResult best;
    if (!find_best_result(level, &best)) return;
    int moves = best.fewest_moves.moves, pushes = best.fewest_moves.pushes;
    al_draw_textf(game.font_medium, colour, RECORD_TEXT_X, RECORD_TEXT_Y,
                  ALLEGRO_ALIGN_CENTRE, translate("Rekord: %d %s, %d %s"), moves,
                  plural_form(moves, "ruch", "ruchy", "ruchów"), pushes,
                  plural_form(pushes, "pchnięcie", "pchnięcia", "pchnięć"));
}

static bool hovering_reached_level()
{
    return game.hot_zone >= 1 && game.hot_zone <= LEVEL_SELECT_CELLS &&
           game.hot_zone <= game.unlocked_level;
}

// The cell the gamepad's d-pad (or the arrows) lights, among the reached
// levels and the back button under the grid: the first press lights the
// level in view, then each press steps one cell and stops at the edges.
int step_level_choice(int chosen, int direction, int current, int reached)
{
    if (direction == DIR_NONE) return chosen;
    if (chosen == ZONE_NONE) return current >= 1 && current <= reached ? current : 1;
    if (chosen == ZONE_BACK) {
        if (direction != DIR_UP) return chosen;
        int last_row = (reached - 1) / GRID_COLUMNS;
        return std::min(reached, GRID_COLUMNS * last_row + 1);
    }
    int next = chosen + DIRECTION_COLUMN_STEP[direction] +
               GRID_COLUMNS * DIRECTION_ROW_STEP[direction];
    bool same_row = (next - 1) / GRID_COLUMNS == (chosen - 1) / GRID_COLUMNS;
    if (direction == DIR_DOWN && next > reached) return ZONE_BACK;
    if ((DIRECTION_COLUMN_STEP[direction] != 0 && !same_row) || next < 1 ||
        next > reached)
        return chosen;
    return next;
}

void show_level_select()
{
    ALLEGRO_COLOR light = al_map_rgb(180, 180, 180);
    ALLEGRO_COLOR dark = al_map_rgb(60, 60, 60);
    enter_level(game.current_level, ENTER_PLAY);
    draw_preview_board();
    load_results();
    int previewed = game.current_level;
    int chosen = ZONE_NONE;               // lit by the d-pad or the arrows
    bool enter_was_down = game.input.enter;   // an A that opened this page

    for (;;) {
        if (game.input.leave) return;
        poll_input();
        poll_mouse();
        chosen = step_level_choice(chosen, game.input.direction_pressed,
                                   previewed, game.unlocked_level);
        bool take_chosen = game.input.enter && !enter_was_down && chosen != ZONE_NONE;
        enter_was_down = game.input.enter;
        al_clear_to_color(al_map_rgb(0, 0, 0));
        draw_level_grid(light, dark);
        al_draw_textf(game.font_medium, light, PAGE_TEXT_X, PAGE_TITLE_Y,
                      ALLEGRO_ALIGN_CENTRE, "%s", translate("Wybierz planszę"));
        al_draw_textf(game.font_medium, light, PAGE_TEXT_X, BACK_TEXT_Y,
                      ALLEGRO_ALIGN_CENTRE, "%s", translate("Powrót do gry"));
        al_draw_rectangle(BACK_FRAME_LEFT, BACK_FRAME_TOP, BACK_FRAME_RIGHT,
                          BACK_FRAME_BOTTOM, dark, 2);

        // The pointer on a reached cell lights it before the d-pad does.
        bool hovering = hovering_reached_level();
        int lit = hovering ? game.hot_zone : chosen;
        if (lit >= 1 && lit <= LEVEL_SELECT_CELLS) {
            int r = (lit - 1) / GRID_COLUMNS;
            int c = (lit - 1) % GRID_COLUMNS;
            int x = GRID_LEFT + PITCH_X * c, y = GRID_TOP + PITCH_Y * r;
            al_draw_rectangle(x - 1, y - 1, x + ICON_W + 1, y + ICON_H, light, 1);
            // A level is read from the file only when the light comes to
            // a new cell.
            if (lit != previewed) {
                previewed = lit;
                enter_level(previewed, ENTER_PLAY);
                draw_preview_board();
            }
            draw_best_result(previewed, light);
        }
        if (hovering) al_rest(HOVER_REST);
        if (game.hot_zone == ZONE_BACK || lit == ZONE_BACK)
            al_draw_rectangle(BACK_FRAME_LEFT, BACK_FRAME_TOP, BACK_FRAME_RIGHT,
                              BACK_FRAME_BOTTOM, light, 1);
        draw_preview();
        al_flip_display();
        al_rest(PASS_REST);

        // Every reached cell picks its level, cell 50 included. It is
        // entered again as it is picked, so the press that picked it is
        // known to the walk as a button already down, not a click on the
        // board.
        if ((hovering && game.mouse_buttons == MOUSE_LEFT_ONLY) ||
            (take_chosen && chosen != ZONE_BACK)) {
            enter_level(hovering && !take_chosen ? game.hot_zone : chosen,
                        ENTER_PLAY);
            return;
        }
        if ((game.hot_zone == ZONE_BACK &&
             game.mouse_buttons == MOUSE_LEFT_ONLY) ||
            (take_chosen && chosen == ZONE_BACK)) {
            enter_level(game.unlocked_level, ENTER_FADE_IN);
            return;
        }
    }
}
