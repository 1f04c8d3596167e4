// Level select: pick a level with the mouse, with a preview. For the game's
// own levels the reached ones can be picked; in a collection every level
// can, its solved ones are marked, and more than a page of them pages
// through. "Kolekcje" (or K) opens the list of collections.
#include "../shell/game.h"

#include <cstdio>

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
static const int PREVIEW_X = 90, PREVIEW_Y = 200, PREVIEW_W = 400,
                 PREVIEW_H = 300;
static const int FULL_BOARD_W = BOARD_COLUMNS * CELL_SIZE;
static const int FULL_BOARD_H = BOARD_ROWS * CELL_SIZE;
static const int RECORD_GAP = 15; // from the preview's foot to the record
static const int RECORD_TEXT_X = PREVIEW_X + PREVIEW_W / 2;
static const int RECORD_TEXT_Y = PREVIEW_Y + PREVIEW_H + RECORD_GAP;
// A collection's level: its title and author under the record, its own
// title over the grid, and the page row between the grid and the buttons.
static const int LEVEL_TITLE_Y = RECORD_TEXT_Y + 25,
                 LEVEL_AUTHOR_Y = LEVEL_TITLE_Y + 22;
static const int COLLECTION_TITLE_Y = 190;
// Players' titles and names are cut to these widths: the collection's
// keeps clear of the preview and the window's edge, a level's of the
// window's edge under the preview.
static const int COLLECTION_TITLE_WIDTH = 400;
static const int LEVEL_NAME_WIDTH = 540;
// The button that replays the lit level's best solution, under the names,
// and the bar's message under it (a copy says so there).
static const int REPLAY_BUTTON_Y = LEVEL_AUTHOR_Y + 32;
static const int REPLAY_BUTTON_HALF_W = 170, REPLAY_BUTTON_H = 24;
static const int MESSAGE_Y = REPLAY_BUTTON_Y + 40;

// The page of a collection's grid on show; 0 for the game's own levels.
static int page = 0;
static int previewed = 0;       // the level loaded for the preview
static int preview_drawn = 0;   // the level the preview bitmap shows
static int chosen = ZONE_NONE;  // lit by the d-pad or the arrows
static PlayedCollection played; // what "Powrót do gry" goes back to
static int played_level = 0;

static int count_pages()
{
    return playing_collection() ? (game.level_count + LEVEL_SELECT_CELLS - 1) /
                                      LEVEL_SELECT_CELLS
                                : 1;
}

static int level_of_cell(int cell)
{
    return page * LEVEL_SELECT_CELLS + cell;
}

static bool level_solved(int level)
{
    BestResult best;
    return find_best_result(level, &best);
}

// The game's own levels open up one by one; a collection's are all open.
static bool level_open(int level)
{
    return level >= 1 && (playing_collection() ? level <= game.level_count
                                               : level <= game.unlocked_level);
}

static void draw_preview_board()
{
    al_set_target_bitmap(game.board_bitmap[0]);
    draw_board();
    al_set_target_backbuffer(game.display);
}

static const SheetRegion *find_level_icon(int n)
{
    if (playing_collection()) {
        if (n > game.level_count) return nullptr;
        return level_solved(n) ? &SHEET_LEVEL_ICON_REACHED
                               : &SHEET_LEVEL_ICON_PROGRESS;
    }
    if (n < game.unlocked_level) return &SHEET_LEVEL_ICON_REACHED;
    if (n == game.unlocked_level) return &SHEET_LEVEL_ICON_PROGRESS;
    if (n <= game.level_count) return &SHEET_LEVEL_ICON_LOCKED;
    return nullptr;
}

static void draw_level_grid(ALLEGRO_COLOR light, ALLEGRO_COLOR dark)
{
    for (int cell = 1; cell <= LEVEL_SELECT_CELLS; cell++) {
        int n = level_of_cell(cell);
        int r = (cell - 1) / GRID_COLUMNS, c = (cell - 1) % GRID_COLUMNS;
        int x = GRID_LEFT + PITCH_X * c, y = GRID_TOP + PITCH_Y * r;
        draw_sheet_region(SHEET_LEVEL_ICON_BASE, x, y);
        const SheetRegion *icon = find_level_icon(n);
        if (icon) draw_sheet_region(*icon, x, y);
        al_draw_textf(game.font_medium, dark, x + NUMBER_DX, y + NUMBER_DY,
                      ALLEGRO_ALIGN_CENTRE, " %d ", n);
        if (n <= game.level_count)
            al_draw_textf(game.font_medium, light, x + NUMBER_DX, y + NUMBER_DY,
                          ALLEGRO_ALIGN_CENTRE, " %d ", n);
    }
}

// The preview scales the whole 18 x 13 board into its frame; the bitmap
// holds only the window's part of it, so only that part is scaled (reading
// past a bitmap's edge would smear its border) and the rest stays black.
static void draw_preview()
{
    float sx = (float)PREVIEW_W / FULL_BOARD_W,
          sy = (float)PREVIEW_H / FULL_BOARD_H;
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
                  ALLEGRO_ALIGN_CENTRE, translate("Rekord: %d %s, %d %s"),
                  moves, plural_form(moves, "ruch", "ruchy", "ruchów"), pushes,
                  plural_form(pushes, "pchnięcie", "pchnięcia", "pchnięć"));
}

// A collection's level: its title, and its author (the collection's when
// the level names none).
static void draw_level_names(int level, ALLEGRO_COLOR colour)
{
    if (!playing_collection() || level < 1 || level > game.level_count) return;
    const CollectionLevel &l = game.collection.levels[level - 1];
    if (!l.title.empty())
        al_draw_textf(game.font_medium, colour, RECORD_TEXT_X, LEVEL_TITLE_Y,
                      ALLEGRO_ALIGN_CENTRE, "%s",
                      fit_text(l.title, LEVEL_NAME_WIDTH).c_str());
    const std::string &author =
        l.author.empty() ? game.collection.author : l.author;
    if (author.empty()) return;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, translate("Autor: %s"), "");
    int room = LEVEL_NAME_WIDTH - al_get_text_width(game.font_medium, prefix);
    al_draw_textf(game.font_medium, colour, RECORD_TEXT_X, LEVEL_AUTHOR_Y,
                  ALLEGRO_ALIGN_CENTRE, translate("Autor: %s"),
                  fit_text(author, room).c_str());
}

// The levels of the file that the game leaves out, each with its reason
// as standard error gives it, under the preview; past a few, their count.
// They start below the replay button and the message under it, which a
// solved level of such a file shows in the same column.
static const int LEFT_OUT_Y = MESSAGE_Y + 24, LEFT_OUT_PITCH = 20,
                 LEFT_OUT_LINES = 2;
static const int LEFT_OUT_X = 60, LEFT_OUT_WIDTH = 900;

static void draw_left_out_levels()
{
    if (!playing_collection()) return;
    const std::vector<LeftOutLevel> &left_out = game.collection.left_out;
    ALLEGRO_COLOR colour = al_map_rgb(200, 140, 100);
    int shown = std::min((int)left_out.size(), LEFT_OUT_LINES);
    if ((int)left_out.size() > LEFT_OUT_LINES) shown = LEFT_OUT_LINES - 1;
    for (int k = 0; k < shown; k++) {
        char line[512];
        std::snprintf(line, sizeof line, translate("Pominięta: %s"),
                      describe_left_out_level(left_out[k]).c_str());
        al_draw_text(game.font_small, colour, LEFT_OUT_X,
                     LEFT_OUT_Y + LEFT_OUT_PITCH * k, ALLEGRO_ALIGN_LEFT,
                     fit_text(line, LEFT_OUT_WIDTH).c_str());
    }
    int rest = (int)left_out.size() - shown;
    if (rest > 0)
        al_draw_textf(game.font_small, colour, LEFT_OUT_X,
                      LEFT_OUT_Y + LEFT_OUT_PITCH * shown, ALLEGRO_ALIGN_LEFT,
                      translate("i pominiętych dalej: %d"), rest);
}

static void draw_button(const char *text, int step, bool lit,
                        ALLEGRO_COLOR light, ALLEGRO_COLOR dark)
{
    int dy = LEVEL_SELECT_BUTTON_STEP * step;
    al_draw_textf(game.font_medium, light, PAGE_TEXT_X, BACK_TEXT_Y + dy,
                  ALLEGRO_ALIGN_CENTRE, "%s", text);
    al_draw_rectangle(BACK_FRAME_LEFT, BACK_FRAME_TOP + dy, BACK_FRAME_RIGHT,
                      BACK_FRAME_BOTTOM + dy, dark, 2);
    if (lit)
        al_draw_rectangle(BACK_FRAME_LEFT, BACK_FRAME_TOP + dy,
                          BACK_FRAME_RIGHT, BACK_FRAME_BOTTOM + dy, light, 1);
}

// The collection's title over the grid and, past one page, the page row.
static void draw_collection_heading(ALLEGRO_COLOR light, ALLEGRO_COLOR dark)
{
    if (!playing_collection()) return;
    al_draw_textf(
        game.font_medium, al_map_rgb(100, 180, 180), PAGE_TEXT_X,
        COLLECTION_TITLE_Y, ALLEGRO_ALIGN_CENTRE, "%s",
        fit_text(game.collection.title, COLLECTION_TITLE_WIDTH).c_str());
    if (count_pages() < 2) return;
    al_draw_textf(game.font_medium, light, PAGE_TEXT_X, PAGE_ROW_Y,
                  ALLEGRO_ALIGN_CENTRE, translate("strona %d z %d"), page + 1,
                  count_pages());
    al_draw_textf(game.font_medium,
                  game.hot_zone == ZONE_PAGE_BACK ? light : dark, PAGE_BACK_X,
                  PAGE_ROW_Y, ALLEGRO_ALIGN_CENTRE, "<<");
    al_draw_textf(game.font_medium,
                  game.hot_zone == ZONE_PAGE_ON ? light : dark, PAGE_ON_X,
                  PAGE_ROW_Y, ALLEGRO_ALIGN_CENTRE, ">>");
}

// The open cells of the page on show: they come first, in level order.
static int count_open_cells()
{
    int open = 0;
    while (open < LEVEL_SELECT_CELLS && level_open(level_of_cell(open + 1)))
        open++;
    return open;
}

static bool hovering_open_level()
{
    return game.hot_zone >= 1 && game.hot_zone <= LEVEL_SELECT_CELLS &&
           level_open(level_of_cell(game.hot_zone));
}

// The cell the gamepad's d-pad (or the arrows) lights, among the reached
// levels and the two buttons under the grid: the first press lights the
// level in view, then each press steps one cell and stops at the edges.
int step_level_choice(int chosen, int direction, int current, int reached)
{
    if (direction == DIR_NONE) return chosen;
    if (chosen == ZONE_NONE)
        return current >= 1 && current <= reached ? current : 1;
    if (chosen == ZONE_COLLECTIONS)
        return direction == DIR_UP ? ZONE_BACK : chosen;
    if (chosen == ZONE_BACK) {
        if (direction == DIR_DOWN) return ZONE_COLLECTIONS;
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

// The d-pad (or an arrow) pushed past the grid's left or right edge turns
// a collection's page, the light going to the same row on the new page.
static bool turn_page_at_edge(int *chosen, int direction)
{
    int pages = count_pages();
    if (pages < 2 || *chosen < 1 || *chosen > LEVEL_SELECT_CELLS) return false;
    int column = (*chosen - 1) % GRID_COLUMNS,
        row = (*chosen - 1) / GRID_COLUMNS;
    bool at_right = column == GRID_COLUMNS - 1 || *chosen == count_open_cells();
    if (direction == DIR_LEFT && column == 0)
        page = (page + pages - 1) % pages;
    else if (direction == DIR_RIGHT && at_right)
        page = (page + 1) % pages;
    else
        return false;
    int row_start = GRID_COLUMNS * row + 1;
    int cell = direction == DIR_LEFT ? row_start + GRID_COLUMNS - 1 : row_start;
    *chosen = std::max(1, std::min(cell, count_open_cells()));
    return true;
}

static int light_first_cell(int chosen)
{
    return chosen >= 1 && chosen <= LEVEL_SELECT_CELLS ? 1 : chosen;
}

// The levels played before this page opened, and the level in view.
void open_level_select()
{
    played = game.collection;
    played_level = game.current_level;
    resume_level_select(true);
    load_results();
}

// Back from the list of collections: a collection opened there is
// previewed at its level, on its page; any light goes.
void resume_level_select(bool opened)
{
    chosen = ZONE_NONE;
    if (!opened) return;
    page = playing_collection()
               ? std::max(0, (game.current_level - 1) / LEVEL_SELECT_CELLS)
               : 0;
    previewed = 0;
}

static Request preview(int level)
{
    previewed = level;
    return {REQUEST_PREVIEW_LEVEL, SCREEN_PLAY, level};
}

// "Powrót do gry": the levels played before this page opened, at the level
// the game's own progress stands at, or at the collection's level.
static Request go_back_to_played()
{
    if (played.levels.empty()) {
        play_own_levels();
        return {REQUEST_ENTER_LEVEL, SCREEN_PLAY, game.unlocked_level,
                ENTER_FADE_IN};
    }
    play_collection(played);
    return {REQUEST_ENTER_LEVEL, SCREEN_PLAY, played_level, ENTER_FADE_IN};
}

// The previewed level's solution with the fewest moves, if it keeps one.
static bool find_offered_solution(std::string *lurd)
{
    return previewed >= 1 && level_open(previewed) &&
           find_best_solution(previewed, false, lurd);
}

static bool pointing_at_replay_button()
{
    return game.mouse_x >= RECORD_TEXT_X - REPLAY_BUTTON_HALF_W &&
           game.mouse_x <= RECORD_TEXT_X + REPLAY_BUTTON_HALF_W &&
           game.mouse_y >= REPLAY_BUTTON_Y &&
           game.mouse_y < REPLAY_BUTTON_Y + REPLAY_BUTTON_H;
}

// O, the pad's X or the button replays the offered solution; Ctrl+C
// copies the level with it.
static Request act_on_solution(bool click)
{
    std::string lurd;
    bool offered = find_offered_solution(&lurd);
    if (game.pressed.copy) copy_level(offered ? lurd : "");
    if (!offered) return {};
    if (game.pressed.replay || (click && pointing_at_replay_button())) {
        prepare_replay(previewed, lurd);
        return {REQUEST_OPEN, SCREEN_REPLAY};
    }
    return {};
}

static void draw_replay_button(ALLEGRO_COLOR light, ALLEGRO_COLOR dark)
{
    std::string lurd;
    if (!find_offered_solution(&lurd)) return;
    int left = RECORD_TEXT_X - REPLAY_BUTTON_HALF_W,
        right = RECORD_TEXT_X + REPLAY_BUTTON_HALF_W;
    al_draw_rectangle(left, REPLAY_BUTTON_Y, right,
                      REPLAY_BUTTON_Y + REPLAY_BUTTON_H,
                      pointing_at_replay_button() ? light : dark, 1);
    al_draw_text(game.font_medium, light, RECORD_TEXT_X, REPLAY_BUTTON_Y + 2,
                 ALLEGRO_ALIGN_CENTRE, translate("[O] odtwórz rozwiązanie"));
}

// The cell lit: the pointer on an open cell lights it before the d-pad
// does.
static int find_lit_cell()
{
    return hovering_open_level() ? game.hot_zone : chosen;
}

Request update_level_select()
{
    const InputState &pressed = game.pressed;
    if (pressed.leave || quit_requested()) return {REQUEST_QUIT};
    if (previewed == 0) return preview(game.current_level);
    if (!turn_page_at_edge(&chosen, pressed.direction_pressed))
        chosen = step_level_choice(chosen, pressed.direction_pressed,
                                   previewed - page * LEVEL_SELECT_CELLS,
                                   count_open_cells());
    bool take_chosen = pressed.enter && chosen != ZONE_NONE;
    bool click = game.mouse_pressed && game.mouse_buttons == MOUSE_LEFT_ONLY;

    // Every open cell picks its level, cell 50 included.
    bool take_cell = take_chosen && chosen >= 1 && chosen <= LEVEL_SELECT_CELLS;
    if ((hovering_open_level() && click) || take_cell)
        return {REQUEST_ENTER_LEVEL, SCREEN_PLAY,
                level_of_cell(take_cell ? chosen : game.hot_zone), ENTER_PLAY};
    if ((game.hot_zone == ZONE_BACK && click) ||
        (take_chosen && chosen == ZONE_BACK))
        return go_back_to_played();
    // A lit cell of one page is no cell of the next: a light on the grid
    // goes to the new page's first cell, so Enter takes a level of the page
    // in view.
    int pages = count_pages();
    if ((click && game.hot_zone == ZONE_PAGE_BACK) || pressed.page_back) {
        page = (page + pages - 1) % pages;
        chosen = light_first_cell(chosen);
    }
    if ((click && game.hot_zone == ZONE_PAGE_ON) || pressed.page_on) {
        page = (page + 1) % pages;
        chosen = light_first_cell(chosen);
    }
    if ((click && game.hot_zone == ZONE_COLLECTIONS) || pressed.collections ||
        (take_chosen && chosen == ZONE_COLLECTIONS))
        return {REQUEST_OPEN, SCREEN_COLLECTIONS};
    if (pressed.help) return {REQUEST_OPEN, SCREEN_KEYS};
    Request replay = act_on_solution(click);
    if (replay.kind != REQUEST_NONE) return replay;
    // A level is read from its file only when the light comes to a new
    // cell.
    int lit = find_lit_cell();
    if (lit >= 1 && lit <= LEVEL_SELECT_CELLS &&
        level_of_cell(lit) != previewed)
        return preview(level_of_cell(lit));
    return {};
}

void draw_level_select()
{
    ALLEGRO_COLOR light = al_map_rgb(180, 180, 180);
    ALLEGRO_COLOR dark = al_map_rgb(60, 60, 60);
    if (preview_drawn != previewed || previewed == 0) {
        draw_preview_board();
        preview_drawn = previewed;
    }
    al_clear_to_color(al_map_rgb(0, 0, 0));
    draw_level_grid(light, dark);
    al_draw_textf(game.font_medium, light, PAGE_TEXT_X, PAGE_TITLE_Y,
                  ALLEGRO_ALIGN_CENTRE, "%s", translate("Wybierz planszę"));
    draw_collection_heading(light, dark);
    draw_button(translate("Powrót do gry"), 0,
                game.hot_zone == ZONE_BACK || chosen == ZONE_BACK, light, dark);
    draw_button(translate("Kolekcje"), 1,
                game.hot_zone == ZONE_COLLECTIONS || chosen == ZONE_COLLECTIONS,
                light, dark);
    int lit = find_lit_cell();
    if (lit >= 1 && lit <= LEVEL_SELECT_CELLS) {
        int r = (lit - 1) / GRID_COLUMNS;
        int c = (lit - 1) % GRID_COLUMNS;
        int x = GRID_LEFT + PITCH_X * c, y = GRID_TOP + PITCH_Y * r;
        al_draw_rectangle(x - 1, y - 1, x + ICON_W + 1, y + ICON_H, light, 1);
        draw_best_result(previewed, light);
    }
    draw_level_names(previewed, light);
    draw_replay_button(light, dark);
    if (const char *message = standing_bar_message())
        al_draw_text(game.font_medium, al_map_rgb(100, 180, 180), RECORD_TEXT_X,
                     MESSAGE_Y, ALLEGRO_ALIGN_CENTRE, message);
    draw_left_out_levels();
    draw_preview();
}
