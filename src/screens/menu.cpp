// Menu over the board: level select, new game, back to the game, leave;
// by the keys, the pad's d-pad and A, or the pointer and a click.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

static const int MENU_X = 360, MENU_Y = 290, MENU_ALPHA = 120;
static const SheetRegion DIM_TILE = find_tile_region(SHEET_TILE_DARK_GROUND);
static const int RULE_LEFT = 365, RULE_RIGHT = 595, RULE_Y = 322; // + offset
static const int TITLE_X = 480, TITLE_Y = 300;                    // + offset
static const int KEY_X = 360, ACTION_X = 430;                     // + offset

// The gamepad's d-pad (or the arrows) lights a line, and A (or Enter)
// takes it; the frame is drawn only once a line is lit, so the menu looks
// as ever to a player who never steers it.
static const int CHOSEN_LEFT = 362, CHOSEN_RIGHT = 598; // + offset
static const int CHOSEN_ABOVE = 1, CHOSEN_BELOW = 21;   // from the line's y
static const int NONE_CHOSEN = -1;

struct MenuLine {
    const char *key;
    const char *action;
    int y;
    bool InputState::*key_field; // what the line's key sets
};

static const MenuLine MENU_LINES[] = {
    {to_translate("  [W]     "), to_translate("  - wybierz planszę"), 337,
     &InputState::pick_level},
    {to_translate("  [X]     "), to_translate("  - gra od początku"), 357,
     &InputState::new_game},
    {to_translate("  [Enter] "), to_translate("  - graj dalej "), 377,
     &InputState::enter},
    {to_translate("  [Esc]   "), to_translate("  - wyjście z gry "), 397,
     &InputState::leave},
};
static const int MENU_LINE_COUNT = sizeof MENU_LINES / sizeof MENU_LINES[0];

static int chosen = NONE_CHOSEN;       // the lit line
static int last_pointed = NONE_CHOSEN; // the line the pointer was on

// Once the progress stands at the last level the box is not shown, but its
// keys work all the same. A collection has no ending, so its box always
// shows.
static bool menu_box_shown()
{
    return playing_collection() || game.unlocked_level < game.level_count;
}

void draw_menu()
{
    if (!menu_box_shown()) return;
    int ox = game.board_offset_x;
    for (int i = 0; i < BOARD_COLUMNS; i++)
        al_draw_tinted_bitmap_region(
            game.tiles, al_map_rgba(120, 120, 120, 140), DIM_TILE.x, DIM_TILE.y,
            DIM_TILE.w, DIM_TILE.h, place_cell(i, ox),
            place_cell(0, game.board_offset_y), 0);
    draw_overlay_box(SHEET_MENU_BOX, MENU_ALPHA, MENU_X, MENU_Y);
    al_draw_line(ox + RULE_LEFT, RULE_Y, ox + RULE_RIGHT, RULE_Y,
                 al_map_rgb(150, 150, 150), 2);
    ALLEGRO_COLOR teal = al_map_rgb(100, 180, 180);
    ALLEGRO_COLOR grey = al_map_rgb(200, 200, 200);
    al_draw_textf(game.font_medium, teal, ox + TITLE_X, TITLE_Y,
                  ALLEGRO_ALIGN_CENTRE, "%s", translate("MENU"));
    for (const MenuLine &line : MENU_LINES)
        al_draw_textf(game.font_medium, teal, ox + KEY_X, line.y,
                      ALLEGRO_ALIGN_LEFT, "%s", translate(line.key));
    for (const MenuLine &line : MENU_LINES)
        al_draw_textf(game.font_medium, grey, ox + ACTION_X, line.y,
                      ALLEGRO_ALIGN_LEFT, "%s", translate(line.action));
    if (chosen != NONE_CHOSEN) {
        int y = MENU_LINES[chosen].y;
        al_draw_rectangle(ox + CHOSEN_LEFT, y - CHOSEN_ABOVE, ox + CHOSEN_RIGHT,
                          y + CHOSEN_BELOW, grey, 1);
    }
}

// The line the highlight moves to: up and down step, and go round.
static int step_menu_choice(int chosen, int direction)
{
    if (direction != DIR_UP && direction != DIR_DOWN) return chosen;
    if (chosen == NONE_CHOSEN)
        return direction == DIR_DOWN ? 0 : MENU_LINE_COUNT - 1;
    int step = direction == DIR_DOWN ? 1 : MENU_LINE_COUNT - 1;
    return (chosen + step) % MENU_LINE_COUNT;
}

// The line under the pointer, as the highlight frames it.
int find_menu_line(int x, int y)
{
    int ox = game.board_offset_x;
    if (x < ox + CHOSEN_LEFT || x > ox + CHOSEN_RIGHT) return NONE_CHOSEN;
    for (int i = 0; i < MENU_LINE_COUNT; i++)
        if (y >= MENU_LINES[i].y - CHOSEN_ABOVE &&
            y <= MENU_LINES[i].y + CHOSEN_BELOW)
            return i;
    return NONE_CHOSEN;
}

void open_menu()
{
    chosen = last_pointed = NONE_CHOSEN;
}

// The pointer lights the line it is on, as the pad does; a click takes
// it, and a lit line takes Enter (the pad's A) as its own key.
Request update_menu()
{
    InputState in = game.pressed;
    in.leave = in.leave || game.input.leave;
    int pointed = menu_box_shown() ? find_menu_line(game.mouse_x, game.mouse_y)
                                   : NONE_CHOSEN;
    if (pointed != NONE_CHOSEN && pointed != last_pointed) chosen = pointed;
    last_pointed = pointed;
    chosen = step_menu_choice(chosen, in.direction_pressed);
    if (game.mouse_pressed && pointed != NONE_CHOSEN) {
        chosen = pointed;
        in.*MENU_LINES[chosen].key_field = true;
    }
    if (in.enter && chosen != NONE_CHOSEN) {
        in.enter = false;
        in.*MENU_LINES[chosen].key_field = true;
    }
    Request r;
    if (in.new_game)
        r.kind = REQUEST_NEW_GAME;
    else if (in.pick_level)
        r = {REQUEST_REPLACE, SCREEN_LEVEL_SELECT};
    else if (in.enter)
        r.kind = REQUEST_CLOSE;
    else if (in.leave)
        r.kind = REQUEST_QUIT;
    else if (in.help)
        r = {REQUEST_OPEN, SCREEN_KEYS};
    return r;
}
