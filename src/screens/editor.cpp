// The level editor: a level drawn on the grid where play draws it, with
// six tools, whole strokes undone and redone, the mirror and the turn, a
// check by the solver on a worker thread, test play, saving into the
// player's own collection and copying as text. The operations on the
// level are board/edit.cpp's; this is the screen, its bar and its files.
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

// The player's own collection, made on the first save.
static const char OWN_COLLECTION_PATH[] = "kolekcje/moje-plansze.xsb";
// The author's name, kept for the next level and the next run.
static const char AUTHOR_FILE[] = "autor.txt";
static const size_t AUTHOR_LIMIT = 200;
// The check searches as long as the hint may.
static const double CHECK_SECONDS = 10.0;
static const double MESSAGE_SECONDS = 4.0;
// The part of the grid play shows whole: a level is drawn inside it.
static const EditArea AREA = {VISIBLE_FIRST_COLUMN, VISIBLE_LAST_COLUMN,
                              VISIBLE_FIRST_ROW, VISIBLE_LAST_ROW};
// The strip of tools in the bar.
static const int STRIP_LEFT = 6, STRIP_TOP = 2, STRIP_PITCH = 30;
static const int STRIP_ICON = 26;
static const int EDIT_BAR_HEIGHT = 30, BAR_TEXT_X = 560, BAR_TEXT_Y = 6;
static const int BAR_TEXT_ROOM = 760;
static const size_t TEXT_FIELD_LIMIT = 60; // bytes of a title or a name

static EditLevel level;
static EditHistory history;
static int tool = TOOL_WALL;
static int cursor_column = 2, cursor_row = 2; // the lit cell of the keys
static bool cursor_shown = false;             // the keys moved it
static int stroke_button = 0;                 // MOUSE_LEFT_ONLY or MOUSE_RIGHT
static int last_column = -1, last_row = -1;   // the stroke's last cell
static bool changed = false;                  // since the last save
static bool proven = false; // the check found it solvable, or test play
static bool solved_by_author = false; // solved in test play since an edit
static bool asking_leave = false;     // Esc waits for Enter, N or Esc
static bool leaving = false;          // Esc taken, waiting for it to rise
static std::string title, author;
static bool author_read = false;
// The one-line field: 0 none, 1 the title, 2 the author's name.
static int typing = 0;
static std::string field;
// Where the level came from: its collection file and its place among the
// file's playable levels (0: saved after the last).
static std::string origin_path;
static int origin_level = 0;
// The play record under the editor, as it was when the editor opened.
static PlayState play_under;
static int targets_under = 0;
static int zoom_under = 0;
static bool play_shows_level = false; // test play left its own board

// The check, on a thread of its own.
static std::thread check_thread;
static std::atomic<bool> check_stop{false}, check_finished{false};
static bool checking = false;
static SolveResult check_result;
static int check_lone_pushes = 0;
static bool check_standing = false;  // the result is for this level
static std::vector<bool> dead_cells; // marked while it stands

static const char *rule_text(int rule)
{
    switch (rule) {
    case RULE_NO_BALL: return translate("Brak kulki");
    case RULE_NOT_CLOSED: return translate("Plansza nie jest zamknięta");
    case RULE_COUNTS: return translate("Klocków i celów nie jest tyle samo");
    case RULE_NO_BLOCK: return translate("Brak klocka");
    case RULE_OUTSIDE: return translate("Klocek lub cel poza zasięgiem kulki");
    case RULE_TOO_LARGE: return translate("Plansza większa niż 64 na 64");
    default: return "";
    }
}

static void note(const char *text)
{
    show_bar_message(text, BAR_NOTE, MESSAGE_SECONDS);
}

static void warn(const char *text)
{
    show_bar_message(text, BAR_WARNING, MESSAGE_SECONDS);
}

// The level becomes the play record, so play's drawing shows it and test
// play starts from it.
static void show_level_in_play()
{
    PlayState &play = game.play;
    clear_board(level.columns, level.rows);
    play.fitted = level.fitted;
    play.terrain = level.terrain;
    // On the game's board row 0 lies under the bar, as a loaded level has
    // it; the tools never reach it.
    if (!level.fitted)
        for (int column = 0; column < level.columns; column++)
            if (play.terrain[(size_t)column] == TERRAIN_GROUND)
                play.terrain[(size_t)column] = TERRAIN_BAR_GROUND;
    for (size_t cell = 0; cell < level.block.size(); cell++)
        play.objects[cell] = level.block[cell] ? OBJECT_BLOCK : OBJECT_NONE;
    game.target_count = 0;
    for (int terrain : level.terrain)
        if (terrain == TERRAIN_TARGET) game.target_count++;
    // With no ball drawn yet, play's ball waits off the board.
    play.ball_column = level.ball >= 0 ? level.ball % level.columns : -2;
    play.ball_row = level.ball >= 0 ? level.ball / level.columns : -2;
    clear_history();
    stop_move();
    stop_walk();
    forget_hint();
    forget_stuck_marks();
    // The whole grid is in view to draw on, whatever test play zoomed to.
    game.zoom_cell = 0;
    update_board_view();
    play_shows_level = true;
}

static void end_check()
{
    if (!checking) return;
    check_stop = true;
    check_thread.join();
    checking = false;
}

// Every change: the check's answer and the author's solution were for
// the level before it.
static void note_change()
{
    // The check's word stands until the level changes.
    if (check_standing) game.bar_message.clear();
    end_check();
    changed = true;
    proven = false;
    solved_by_author = false;
    check_standing = false;
    dead_cells.clear();
    show_level_in_play();
}

static EditLevel level_from_play()
{
    EditLevel from;
    const PlayState &play = game.play;
    from.columns = play.columns;
    from.rows = play.rows;
    from.fitted = play.fitted;
    from.terrain = play.terrain;
    from.block.assign(play.terrain.size(), false);
    for (size_t cell = 0; cell < play.terrain.size(); cell++) {
        int terrain = play.terrain[cell];
        if (terrain != TERRAIN_FLOOR && terrain != TERRAIN_TARGET &&
            terrain != TERRAIN_WALL)
            from.terrain[cell] = TERRAIN_GROUND;
        from.block[cell] = play.objects[cell] == OBJECT_BLOCK;
    }
    if (cell_in_grid(play.ball_column, play.ball_row))
        from.ball = board_cell(play.ball_column, play.ball_row);
    return from;
}

static void read_author()
{
    if (author_read) return;
    author_read = true;
    std::string bytes;
    if (read_small_file(AUTHOR_FILE, AUTHOR_LIMIT, &bytes).state == FILE_READ)
        author = first_line_of(bytes);
}

// Where the tools paint: a fitted level's whole grid, spare ring and
// all; on the game's board, the part play shows whole.
static EditArea edit_area()
{
    if (level.fitted) return {0, level.columns - 1, 0, level.rows - 1};
    return AREA;
}

// From play: the level in play as it starts, and from where it came; or
// an empty room of walls round the part play shows.
void open_editor(bool new_room)
{
    read_author();
    play_under = game.play;
    targets_under = game.target_count;
    zoom_under = game.zoom_cell;
    game.zoom_cell = 0;
    origin_path.clear();
    origin_level = 0;
    title.clear();
    if (new_room) {
        level = make_empty_room(BOARD_COLUMNS, BOARD_ROWS, AREA);
    } else {
        load_level();
        level = level_from_play();
        if (level.fitted) level = grow_level(level);
        if (playing_collection()) {
            origin_path = game.collection.path;
            origin_level = game.current_level;
            int n = game.current_level;
            if (n >= 1 && n <= (int)game.collection.levels.size())
                title = game.collection.levels[n - 1].title;
        }
    }
    history = EditHistory();
    stroke_button = 0;
    changed = proven = solved_by_author = asking_leave = leaving = false;
    typing = 0;
    cursor_shown = false;
    EditArea area = edit_area();
    // The keys start where the level is: on the ball, so a level of a
    // collection, with open ground round it, is not painted from outside.
    cursor_column = std::min(area.left + 1, area.right);
    cursor_row = std::min(area.top + 1, area.bottom);
    if (level.ball >= 0) {
        cursor_column = level.ball % level.columns;
        cursor_row = level.ball / level.columns;
    }
    check_standing = false;
    dead_cells.clear();
    show_level_in_play();
}

// Play under the editor comes back as it was left.
static void close_editor()
{
    end_check();
    game.play = play_under;
    game.target_count = targets_under;
    game.zoom_cell = zoom_under;
    update_board_view();
    forget_terrain_layer();
    forget_hint();
    forget_stuck_marks();
    play_shows_level = false;
    game.bar_message.clear();
}

static bool in_area(int column, int row)
{
    EditArea area = edit_area();
    return column >= area.left && column <= area.right && row >= area.top &&
           row <= area.bottom;
}

static int find_strip_tool(int x, int y)
{
    if (y < STRIP_TOP || y >= STRIP_TOP + STRIP_ICON || x < STRIP_LEFT)
        return -1;
    int t = (x - STRIP_LEFT) / STRIP_PITCH;
    bool on_icon = (x - STRIP_LEFT) % STRIP_PITCH < STRIP_ICON;
    return t < EDIT_TOOLS && on_icon ? t : -1;
}

// Every cell from the last one to this, so a quick drag leaves no gaps.
static bool paint_line(int column, int row, int with)
{
    bool any = false;
    int from_column = last_column < 0 ? column : last_column;
    int from_row = last_row < 0 ? row : last_row;
    int steps =
        std::max(std::abs(column - from_column), std::abs(row - from_row));
    for (int i = 0; i <= steps; i++) {
        int c = from_column + (steps ? (column - from_column) * i / steps : 0);
        int r = from_row + (steps ? (row - from_row) * i / steps : 0);
        if (in_area(c, r))
            any |= paint_cell(&level, r * level.columns + c, with);
    }
    last_column = column;
    last_row = row;
    return any;
}

static void finish_stroke()
{
    if (stroke_button) end_stroke(&history, level);
    stroke_button = 0;
    last_column = last_row = -1;
}

// The left button paints the tool, the right one floor, from the press
// to the release; a press on the strip picks a tool.
static void follow_mouse()
{
    int column = find_view_column(game.board_view, game.mouse_x);
    int row = find_view_row(game.board_view, game.mouse_y);
    bool on_grid = game.mouse_y >= EDIT_BAR_HEIGHT && in_area(column, row);
    bool left = game.mouse_buttons & MOUSE_LEFT_ONLY;
    bool right = game.mouse_buttons & MOUSE_RIGHT;
    if (game.mouse_pressed) {
        int picked = find_strip_tool(game.mouse_x, game.mouse_y);
        if (picked >= 0) tool = picked;
    }
    if (stroke_button == MOUSE_LEFT_ONLY && !(left && game.mouse_owned))
        finish_stroke();
    if (stroke_button == MOUSE_RIGHT && !right) finish_stroke();
    if (!stroke_button && on_grid) {
        if (game.mouse_pressed && left)
            stroke_button = MOUSE_LEFT_ONLY;
        else if (right && !left)
            stroke_button = MOUSE_RIGHT;
        if (stroke_button) begin_stroke(&history, level);
    }
    if (stroke_button && on_grid) {
        int with = stroke_button == MOUSE_RIGHT ? TOOL_FLOOR : tool;
        if (paint_line(column, row, with)) note_change();
        cursor_shown = false;
    }
}

static void take_back_stroke(bool undo)
{
    finish_stroke();
    if (undo ? undo_stroke(&history, &level) : redo_stroke(&history, &level))
        note_change();
}

// A whole-level change, undone as a stroke is.
static void transform(bool turn)
{
    finish_stroke();
    begin_stroke(&history, level);
    if (turn && !turn_level(&level, edit_area()))
        warn(translate("Obrócona plansza się nie zmieści"));
    else if (!turn)
        mirror_level(&level);
    if (end_stroke(&history, level)) note_change();
}

static std::string level_text()
{
    return format_level_text(level, title, author);
}

// Where in the file the level is saved over itself: its place among all
// the file's levels, from its place among the playable ones; 0 to add it.
static int place_in_file(const std::string &bytes)
{
    if (origin_path != OWN_COLLECTION_PATH || origin_level < 1) return 0;
    Collection read = read_collection(bytes.data(), bytes.size());
    int playable = 0;
    for (size_t i = 0; i < read.levels.size(); i++)
        if (read.levels[i].playable && ++playable == origin_level)
            return (int)i + 1;
    return 0;
}

// A level the game could not play is not saved; one not proven solvable
// is, and the bar says so. The collection in play, when it is this file,
// takes the level at once.
static bool save_level()
{
    int rule = find_broken_rule(level);
    if (rule != RULE_KEPT) {
        warn(rule_text(rule));
        return false;
    }
    make_collection_folder();
    std::string bytes;
    FileRead read = read_small_file(OWN_COLLECTION_PATH, 16u << 20, &bytes);
    if (read.state == FILE_UNREADABLE) {
        report_unreadable_file(OWN_COLLECTION_PATH, read);
        warn(translate("Nie udało się zapisać planszy"));
        return false;
    }
    if (read.state == FILE_MISSING) bytes.clear();
    int place = place_in_file(bytes);
    std::string text = place_level_in_collection(
        bytes, translate("Moje plansze"), level_text(), place);
    if (!replace_file_atomically(OWN_COLLECTION_PATH, text)) {
        warn(translate("Nie udało się zapisać planszy"));
        return false;
    }
    Collection saved = read_collection(text.data(), text.size());
    if (place == 0) origin_level = count_playable_levels(saved);
    origin_path = OWN_COLLECTION_PATH;
    if (game.collection.path == OWN_COLLECTION_PATH) {
        keep_playable_levels(saved, &game.collection);
        game.level_count = (int)game.collection.levels.size();
    }
    changed = false;
    note(proven ? translate("Zapisano w „Moje plansze”")
                : translate("Zapisano; nie wiadomo jeszcze, czy da się ją "
                            "ułożyć"));
    return true;
}

static void copy_level()
{
    std::vector<std::string> rows = draw_board_rows(board_of_level(level));
    if (rows.empty()) {
        warn(translate("Brak ścian do skopiowania"));
        return;
    }
    if (al_set_clipboard_text(game.display, level_text().c_str()))
        note(translate("Plansza skopiowana jako tekst"));
    else
        warn(translate("Nie udało się skopiować planszy"));
}

static void start_check()
{
    int rule = find_broken_rule(level);
    if (rule != RULE_KEPT) {
        warn(rule_text(rule));
        return;
    }
    end_check();
    Board board = board_of_level(level);
    StuckCheck stuck;
    prepare_stuck_check(board, &stuck);
    dead_cells = stuck.dead;
    for (size_t cell = 0; cell < dead_cells.size(); cell++)
        if (board.wall[cell] || level.terrain[cell] == TERRAIN_GROUND)
            dead_cells[cell] = false;
    check_standing = true;
    check_stop = false;
    check_finished = false;
    checking = true;
    show_bar_message(translate("Sprawdzam planszę…"), BAR_NOTE,
                     BAR_UNTIL_CLEARED);
    check_thread = std::thread([board]() {
        SolveLimits limits;
        limits.seconds = CHECK_SECONDS;
        limits.stop = &check_stop;
        // As the hint: an answer found by a search that settles for more
        // pushes beats none.
        limits.fewest_pushes = false;
        check_result = solve_board(board, limits);
        check_lone_pushes = lone_pushes(board);
        check_finished.store(true, std::memory_order_release);
    });
}

static void take_check_result()
{
    if (!checking || !check_finished.load(std::memory_order_acquire)) return;
    check_thread.join();
    checking = false;
    char text[200];
    switch (check_result.status) {
    case SolveStatus::solved:
        proven = true;
        if (check_lone_pushes > 0)
            snprintf(text, sizeof text,
                     check_result.fewest
                         ? translate("Da się ułożyć – pchnięcia: %d, ruchy: "
                                     "%d, objazd: %.2f")
                         : translate("Da się ułożyć (nie najkrócej) – "
                                     "pchnięcia: %d, ruchy: %d, objazd: %.2f"),
                     check_result.pushes, check_result.moves,
                     (double)check_result.pushes / check_lone_pushes);
        else
            snprintf(text, sizeof text,
                     check_result.fewest
                         ? translate("Da się ułożyć – pchnięcia: %d, ruchy: %d")
                         : translate("Da się ułożyć (nie najkrócej) – "
                                     "pchnięcia: %d, ruchy: %d"),
                     check_result.pushes, check_result.moves);
        show_bar_message(text, BAR_NOTE, BAR_UNTIL_CLEARED);
        break;
    case SolveStatus::unsolvable:
        show_bar_message(translate("Tej planszy nie da się ułożyć"),
                         BAR_WARNING, BAR_UNTIL_CLEARED);
        break;
    default:
        show_bar_message(translate("Brak odpowiedzi w limicie czasu"),
                         BAR_WARNING, BAR_UNTIL_CLEARED);
        break;
    }
}

static void start_test_play(Request *request)
{
    int rule = find_broken_rule(level);
    if (rule != RULE_KEPT) {
        warn(rule_text(rule));
        return;
    }
    finish_stroke();
    show_level_in_play();
    *request = {REQUEST_OPEN, SCREEN_TEST_PLAY};
}

// Drops the last character, never half of one.
static void drop_last_character(std::string *text)
{
    while (!text->empty() && ((unsigned char)text->back() & 0xC0) == 0x80)
        text->pop_back();
    if (!text->empty()) text->pop_back();
}

// The title first, then the author's name, each ended by Enter; Esc
// leaves the field as it was.
static void type_in_field()
{
    const InputState &pressed = game.pressed;
    if (pressed.leave) {
        typing = 0;
        return;
    }
    if (pressed.enter) {
        if (typing == 1) {
            if (title != field) changed = true;
            title = field;
            field = author;
            typing = 2;
        } else {
            if (author != field) changed = true;
            author = field;
            replace_file_atomically(AUTHOR_FILE, author + "\n");
            typing = 0;
        }
        return;
    }
    if (pressed.undo) drop_last_character(&field);
    if (field.size() + pressed.typed.size() <= TEXT_FIELD_LIMIT)
        field += pressed.typed;
}

static void move_cursor()
{
    const InputState &pressed = game.pressed;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
        if (!pressed.arrow[d]) continue;
        if (!cursor_shown) {
            cursor_shown = true;
            continue;
        }
        int column = cursor_column + DIRECTION_COLUMN_STEP[d];
        int row = cursor_row + DIRECTION_ROW_STEP[d];
        if (in_area(column, row)) {
            cursor_column = column;
            cursor_row = row;
        }
    }
    if (pressed.enter) {
        cursor_shown = true;
        finish_stroke();
        begin_stroke(&history, level);
        if (paint_cell(&level, cursor_row * level.columns + cursor_column,
                       tool))
            note_change();
        end_stroke(&history, level);
    }
}

Request update_editor()
{
    const InputState &pressed = game.pressed;
    Request request;
    // The game ends at once: a check under way is told to stop and waited
    // for, as the hint's search is.
    if (quit_requested()) {
        end_check();
        return {REQUEST_QUIT};
    }
    if (play_shows_level == false) show_level_in_play();
    take_check_result();
    // Play ends the game on a held Esc: the editor goes once it is up.
    if (leaving) {
        if (game.input.leave || game.input.menu) return request;
        leaving = false;
        close_editor();
        return {REQUEST_CLOSE};
    }
    if (typing) {
        type_in_field();
        return request;
    }
    if (asking_leave) {
        if (pressed.enter && save_level()) request = {REQUEST_CLOSE};
        if (pressed.new_level) request = {REQUEST_CLOSE};
        if (pressed.leave || pressed.enter) asking_leave = false;
        if (request.kind == REQUEST_CLOSE) close_editor();
        return request;
    }
    follow_mouse();
    for (int t = 0; t < EDIT_TOOLS; t++)
        if (pressed.tool_key[t]) tool = t;
    if (pressed.cycle_tool) tool = (tool + 1) % EDIT_TOOLS;
    bool right_held = game.mouse_buttons & MOUSE_RIGHT;
    if (pressed.take_back || (pressed.undo && !right_held))
        take_back_stroke(true);
    else if (pressed.bring_back || (pressed.redo && !pressed.cycle_tool))
        take_back_stroke(false);
    if (pressed.mirror) transform(false);
    if (pressed.turn) transform(true);
    move_cursor();
    if (pressed.keep_level) save_level();
    if (pressed.copy) copy_level();
    if (pressed.check) start_check();
    if (pressed.name_level) {
        finish_stroke();
        typing = 1;
        field = title;
    }
    if (pressed.test_play) start_test_play(&request);
    if (pressed.help && request.kind == REQUEST_NONE)
        request = {REQUEST_OPEN, SCREEN_KEYS};
    // The pad's Start leaves too, so a pad alone gets out.
    if (pressed.leave || pressed.menu) {
        finish_stroke();
        if (changed)
            asking_leave = true;
        else
            leaving = true;
    }
    return request;
}

static void draw_tool_icon(int t, int x, int y)
{
    SheetRegion region = find_tile_region(SHEET_TILE_GROUND);
    switch (t) {
    case TOOL_WALL: region = find_tile_region(SHEET_TILE_WALL); break;
    case TOOL_FLOOR: region = find_tile_region(SHEET_TILE_FLOOR); break;
    case TOOL_TARGET: region = find_tile_region(SHEET_TILE_TARGET); break;
    case TOOL_BLOCK: region = find_tile_region(SHEET_TILE_BLOCK); break;
    case TOOL_BALL: region = find_sprite_region(DIR_NONE); break;
    default: break;
    }
    if (t == TOOL_BALL)
        al_draw_scaled_bitmap(game.tiles, find_tile_region(SHEET_TILE_FLOOR).x,
                              find_tile_region(SHEET_TILE_FLOOR).y, CELL_SIZE,
                              CELL_SIZE, x, y, STRIP_ICON, STRIP_ICON, 0);
    al_draw_scaled_bitmap(game.tiles, region.x, region.y, region.w, region.h, x,
                          y, STRIP_ICON, STRIP_ICON, 0);
}

static void draw_bar()
{
    al_draw_filled_rectangle(0, 0, WINDOW_WIDTH, EDIT_BAR_HEIGHT,
                             al_map_rgb(20, 20, 24));
    for (int t = 0; t < EDIT_TOOLS; t++) {
        int x = STRIP_LEFT + t * STRIP_PITCH;
        draw_tool_icon(t, x, STRIP_TOP);
        if (t == tool)
            al_draw_rectangle(x - 1.5f, STRIP_TOP - 1.5f, x + STRIP_ICON + 1.5f,
                              STRIP_TOP + STRIP_ICON + 1.5f,
                              al_map_rgb(255, 220, 90), 2);
    }
    std::string text;
    ALLEGRO_COLOR colour = al_map_rgb(200, 200, 200);
    if (typing) {
        text = std::string(typing == 1 ? translate("Tytuł: ")
                                       : translate("Autor: ")) +
               field + "_";
        colour = al_map_rgb(255, 255, 255);
    } else if (asking_leave) {
        text = translate("Zapisać zmiany? [Enter] zapisz, [N] wyjdź bez "
                         "zapisu, [Esc] zostań");
        colour = al_map_rgb(240, 200, 120);
    } else if (const char *message = standing_bar_message()) {
        text = message;
        colour = game.bar_message_kind == BAR_WARNING
                     ? al_map_rgb(240, 200, 120)
                     : al_map_rgb(100, 180, 180);
    } else {
        text = title.empty() ? std::string(translate("Edytor plansz")) : title;
        // Solved and not yet saved are two facts: the bar shows both.
        if (solved_by_author)
            text += std::string(" – ") + translate("ułożona przez autora");
        if (changed) text += " *";
    }
    ALLEGRO_FONT *font = game.font_medium;
    if (al_get_text_width(font, text.c_str()) > BAR_TEXT_ROOM)
        font = game.font_small;
    al_draw_text(font, colour, BAR_TEXT_X, BAR_TEXT_Y, ALLEGRO_ALIGN_CENTRE,
                 text.c_str());
}

void draw_editor()
{
    draw_board();
    if (level.ball >= 0) draw_player();
    const BoardView &view = game.board_view;
    float cell = (float)view.cell;
    ALLEGRO_COLOR mark = al_map_rgba(200, 40, 40, 200);
    if (check_standing)
        for (size_t at = 0; at < dead_cells.size(); at++) {
            if (!dead_cells[at]) continue;
            float x = place_view_column(view, (int)at % level.columns);
            float y = place_view_row(view, (int)at / level.columns);
            al_draw_line(x + cell * 0.37f, y + cell * 0.37f, x + cell * 0.63f,
                         y + cell * 0.63f, mark, 3);
            al_draw_line(x + cell * 0.63f, y + cell * 0.37f, x + cell * 0.37f,
                         y + cell * 0.63f, mark, 3);
        }
    // The cell a press would paint, under the pointer.
    int column = find_view_column(view, game.mouse_x);
    int row = find_view_row(view, game.mouse_y);
    if (!cursor_shown && game.mouse_y >= EDIT_BAR_HEIGHT &&
        in_area(column, row)) {
        float x = place_view_column(view, column);
        float y = place_view_row(view, row);
        al_draw_rectangle(x + 1.5f, y + 1.5f, x + cell - 1.5f, y + cell - 1.5f,
                          al_map_rgba(255, 255, 255, 120), 1);
    }
    if (cursor_shown) {
        float x = place_view_column(view, cursor_column);
        float y = place_view_row(view, cursor_row);
        al_draw_rectangle(x + 2, y + 2, x + cell - 2, y + cell - 2,
                          al_map_rgb(255, 220, 90), 3);
    }
    draw_bar();
}

// ---------------------------------------------------------------------------
// Test play: the level as drawn, played with everything play has; Esc or
// E goes back to the editor, and solving it marks it solved by its author.
// ---------------------------------------------------------------------------

Request update_test_play()
{
    const InputState &pressed = game.pressed;
    if (quit_requested()) {
        end_check();
        return {REQUEST_QUIT};
    }
    if (pressed.leave || pressed.edit || pressed.menu) {
        play_shows_level = false;
        return {REQUEST_CLOSE};
    }
    // R and the restart button start the level as drawn, not as the file
    // holds the level in play.
    if (game.input.restart ||
        (game.hot_zone == ZONE_RESTART && game.mouse_owned)) {
        game.input.restart = false;
        game.hot_zone = ZONE_NONE;
        show_level_in_play();
    }
    game.input.leave = false;
    Request request = update_play();
    if (request.kind == REQUEST_OPEN &&
        (request.screen == SCREEN_COMPLETE_HOLD ||
         request.screen == SCREEN_ENDING)) {
        solved_by_author = proven = true;
        note(translate("Ułożona! Plansza oznaczona jako ułożona przez autora"));
        play_shows_level = false;
        return {REQUEST_CLOSE};
    }
    if (request.kind == REQUEST_OPEN && request.screen == SCREEN_KEYS)
        return request;
    return {};
}

void draw_test_play()
{
    draw_play();
}
