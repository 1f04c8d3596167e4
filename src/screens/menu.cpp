// Menu over the board: level select, new game, back to the game, leave.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

static const int MENU_X = 360, MENU_Y = 290, MENU_ALPHA = 120;
static const SheetRegion DIM_TILE = find_tile_region(SHEET_TILE_DARK_GROUND);
static const int RULE_LEFT = 365, RULE_RIGHT = 595, RULE_Y = 322;  // + offset
static const int TITLE_X = 480, TITLE_Y = 300;                     // + offset
static const int KEY_X = 360, ACTION_X = 430;                      // + offset
static const double MENU_POLL_REST = 0.001;

struct MenuLine {
    const char *key;
    const char *action;
    int y;
};

static const MenuLine MENU_LINES[] = {
    {"  [W]     ", "  - wybierz planszę", 337},
    {"  [X]     ", "  - gra od początku", 357},
    {"  [Enter] ", "  - graj dalej ", 377},
    {"  [Esc]   ", "  - wyjście z gry ", 397},
};

static void draw_menu()
{
    int ox = game.board_offset_x;
    for (int i = 0; i < BOARD_COLUMNS; i++)
        al_draw_tinted_bitmap_region(game.tiles, al_map_rgba(120, 120, 120, 140),
                                     DIM_TILE.x, DIM_TILE.y, DIM_TILE.w,
                                     DIM_TILE.h, CELL_SIZE * i - ox,
                                     -game.board_offset_y, 0);
    draw_overlay_box(SHEET_MENU_BOX, MENU_ALPHA, MENU_X, MENU_Y);
    al_draw_line(ox + RULE_LEFT, RULE_Y, ox + RULE_RIGHT, RULE_Y,
                 al_map_rgb(150, 150, 150), 2);
    ALLEGRO_COLOR teal = al_map_rgb(100, 180, 180);
    ALLEGRO_COLOR grey = al_map_rgb(200, 200, 200);
    al_draw_textf(game.font_medium, teal, ox + TITLE_X, TITLE_Y,
                  ALLEGRO_ALIGN_CENTRE, "MENU");
    for (const MenuLine &line : MENU_LINES)
        al_draw_textf(game.font_medium, teal, ox + KEY_X, line.y,
                      ALLEGRO_ALIGN_LEFT, "%s", line.key);
    for (const MenuLine &line : MENU_LINES)
        al_draw_textf(game.font_medium, grey, ox + ACTION_X, line.y,
                      ALLEGRO_ALIGN_LEFT, "%s", line.action);
    keep_shown_picture();
    al_flip_display();
}

void show_menu()
{
    // Once the progress stands at the last level the box is not shown,
    // but its keys work all the same. A collection has no ending, so its
    // box always shows.
    if (playing_collection() || game.unlocked_level < game.level_count)
        draw_menu();
    else
        keep_shown_picture();   // the frame under the keys, for a resize

    const InputState &in = game.input;
    for (;;) {
        poll_input();
        if (in.new_game || in.pick_level || in.enter || in.leave) break;
        al_rest(MENU_POLL_REST);
    }
    drop_shown_picture();
    if (in.new_game) {
        // A collection starts over at its first level; the game's own
        // progress is not its to reset.
        if (!playing_collection()) game.unlocked_level = 1;
        enter_level(1, ENTER_PLAY);
    } else if (in.pick_level) {
        show_level_select();
    }
    // Clicks on the menu's box are no clicks on the board it goes back to.
    take_display_events();
}
