// Doduveza: the one header. Shared state first, then every operation,
// in sections headed by the source file that defines it.
#ifndef DODUVEZA_GAME_H
#define DODUVEZA_GAME_H

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include "../board/level_format.h"
#include "../board/sheet_layout.h"
#include "../common/catalogue.h"
#include "../common/solve.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Window geometry (the board: board/level_format.h; the 60-pixel cell:
// board/sheet_layout.h)
// ---------------------------------------------------------------------------

constexpr int WINDOW_WIDTH = 1020;
constexpr int WINDOW_HEIGHT = 710;
constexpr int LEVEL_SELECT_CELLS = 50;

// Rounds down, not toward zero: a pixel left of or above the board lies
// in no cell of it, however near the edge.
constexpr int floor_div(int a, int b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The game's own 18 by 13 board on screen, one axis at a time, as the
// board view lays it out when not fitted and the overlays place themselves
// by it: a board cell is one sheet tile, and the board is drawn shifted up
// and left by an offset (the game's board_offset_x and _y), so cell c
// starts at pixel 60c - offset. A board in play is placed by its view.
constexpr int place_cell(int cell, int offset)
{
    return cell * CELL_SIZE - offset;
}

// The cell whose pixels hold screen pixel `pixel`.
constexpr int find_cell(int pixel, int offset)
{
    return floor_div(pixel + offset, CELL_SIZE);
}

// Hot-zone codes: 1..50 are the level cells of the level select
constexpr int ZONE_NONE = 0;
constexpr int ZONE_COLLECTIONS = 98; // "Kolekcje" under the back button
constexpr int ZONE_PAGE_BACK = 96;   // the level select's page arrows
constexpr int ZONE_PAGE_ON = 97;
constexpr int ZONE_BACK = 99;
constexpr int ZONE_INFO = 101;
constexpr int ZONE_RESTART = 102;
constexpr int ZONE_MENU = 103;

constexpr int MOUSE_LEFT_ONLY = 1; // mouse_buttons value that clicks
constexpr int MOUSE_RIGHT = 2;     // its bit of the right button

// The four speeds: rest per main-loop iteration for speed 1..4
constexpr int SPEED_LEVELS = 4;
extern const float SPEED_DELAYS[SPEED_LEVELS];

// ---------------------------------------------------------------------------
// Screens and what they ask of the loop (shell/main_loop.cpp)
// ---------------------------------------------------------------------------

// What comes with entering a level besides the fresh board.
enum LevelEntry {
    ENTER_PLAY,    // nothing: play goes on on the new board
    ENTER_FADE_IN, // the board fades in from black
    ENTER_RESTART, // the same level again, its moves kept to be redone
    ENTER_PREVIEW, // shown, not played: the level select's preview and a
                   // replay, whose moves are nobody's position
};

// The screens of the one loop. Play is at the bottom once the game has
// started; the others lie over it, the one in front taking the input.
enum GameScreen {
    SCREEN_TITLE,          // the name fading in and out
    SCREEN_BOARD_FADE_IN,  // a board coming up out of black
    SCREEN_PLAY,           // the level in play
    SCREEN_MENU,           // the menu box over the board
    SCREEN_LEVEL_SELECT,   // the grid of levels
    SCREEN_COLLECTIONS,    // the list of collections
    SCREEN_COMPLETE_HOLD,  // the level-complete box holding still
    SCREEN_LEVEL_COMPLETE, // the box (or the ending's picture) waiting
    SCREEN_ENDING,         // the wipe and the closing picture
    SCREEN_KEYS,           // every key and button (F1)
    SCREEN_REPLAY,         // a kept solution played back (screens/replay)
    SCREEN_EDITOR,         // the level editor
    SCREEN_TEST_PLAY,      // the editor's level played as drawn
};

// What a screen's update asks the loop to do at its safe point.
enum RequestKind {
    REQUEST_NONE,
    REQUEST_QUIT,          // the game ends
    REQUEST_OPEN,          // `screen` comes in front of this one
    REQUEST_REPLACE,       // `screen` takes this one's place
    REQUEST_CLOSE,         // this screen goes; the one under it is in front
    REQUEST_ENTER_LEVEL,   // play `level` as `how` says, with nothing over it
    REQUEST_PREVIEW_LEVEL, // load `level` to show it; the screen stays
    REQUEST_NEW_GAME,      // level 1 (the game's own progress starts over)
    REQUEST_NEXT_LEVEL,    // the level after the one solved
    REQUEST_PASTE,         // Ctrl+V: the clipboard's levels
    REQUEST_OPEN_ENTRY,    // the list's row `level` is opened
    REQUEST_EDIT,          // the editor opens: on the level in play, or
                           // with `level` EDIT_NEW_ROOM on an empty room
};

constexpr int EDIT_NEW_ROOM = 1;

struct Request {
    RequestKind kind = REQUEST_NONE;
    GameScreen screen = SCREEN_PLAY; // REQUEST_OPEN, REQUEST_REPLACE
    int level = 0;                   // REQUEST_ENTER_LEVEL, _PREVIEW_LEVEL,
                                     // _OPEN_ENTRY (the row)
    LevelEntry how = ENTER_PLAY;     // REQUEST_ENTER_LEVEL
};

// ---------------------------------------------------------------------------
// Shared state
// ---------------------------------------------------------------------------

// The keys the player holds in this iteration, as the last keyboard poll
// found them; a one-shot key (shell/input.cpp) also counts as held at the
// first poll after a tap too short for a poll to see. poll_input fills
// it; the rules and every screen read only this, so a test sets it
// directly. The mouse's half is the plain mouse_x, mouse_y, mouse_buttons
// and hot_zone of GameState.
struct InputState {
    bool arrow[DIRECTIONS + 1] = {}; // held arrows, by direction code
    bool undo = false;               // BackSpace
    bool redo = false;               // Space
    bool restart = false;            // R
    bool speed = false;              // S
    bool sound = false;              // M
    bool info = false;               // I
    bool leave = false;              // Esc, the close button or a signal
    bool enter = false;              // Enter
    bool pick_level = false;         // W in the menu
    bool new_game = false;           // X in the menu
    bool hint = false;               // H
    bool full_screen = false;        // F11, acted on by poll_input itself
    bool collections = false;        // K in the level select
    bool paste = false;              // Ctrl+V
    bool page_back = false;          // PageUp
    bool page_on = false;            // PageDown
    bool menu = false;               // the gamepad's Start
    bool help = false;               // F1
    bool zoom_in = false;            // + (or the wheel turned away)
    bool zoom_out = false;           // - (or the wheel turned back)
    int direction_pressed = 0;       // an arrow (or the d-pad) that came
                                     // down at this poll, by direction
                                     // code: the menus' highlight steps
    bool copy = false;               // Ctrl+C: the level in play, the lit
                                     // level or the editor's
    bool keep_position = false;      // F5
    bool restore_position = false;   // F9
    bool replay = false;             // O, or the gamepad's X
    // The editor's keys: a letter counts only without Ctrl, a Ctrl key
    // only with it, so Ctrl+C never checks and C never copies.
    bool edit = false;       // E
    bool check = false;      // C
    bool test_play = false;  // P
    bool name_level = false; // T
    bool new_level = false;  // N
    bool cycle_tool = false; // X, or the pad's X
    bool tool_key[6] = {};   // 1..6
    bool keep_level = false; // Ctrl+S
    bool take_back = false;  // Ctrl+Z
    bool bring_back = false; // Ctrl+Y
    bool mirror = false;     // Ctrl+M
    bool turn = false;       // Ctrl+R
    std::string typed;       // UTF-8 characters typed since the last
                             // poll, no control characters
};

// A gamepad as its events left it, in Allegro's numbering (see the README
// for a typical pad's). read_pad_state turns it into what the keys mean.
constexpr int PAD_BUTTON_A = 0, PAD_BUTTON_B = 1, PAD_BUTTON_X = 2,
              PAD_BUTTON_Y = 3, PAD_BUTTON_BACK = 6, PAD_BUTTON_START = 7;
// Pads whose driver gives the d-pad as buttons: left, right, up, down.
constexpr int PAD_BUTTON_DPAD_LEFT = 11, PAD_BUTTON_DPAD_RIGHT = 12,
              PAD_BUTTON_DPAD_UP = 13, PAD_BUTTON_DPAD_DOWN = 14;
constexpr int PAD_BUTTONS = 15;

struct PadState {
    bool button[PAD_BUTTONS] = {};  // down, or pressed since the last poll
    float stick_x = 0, stick_y = 0; // left stick, -1..1, y down
    float hat_x = 0, hat_y = 0;     // d-pad given as a digital stick
};

// What okno.txt keeps between runs (persist/window_settings.cpp reads and
// writes it); a side of the window is kept only within these bounds.
constexpr int WINDOW_SIDE_MIN = 100;
constexpr int WINDOW_SIDE_MAX = 16384;

struct WindowSettings {
    bool full_screen = false;   // a full-screen window at the
                                // desktop's resolution
    int width = WINDOW_WIDTH;   // the window's inside when not
    int height = WINDOW_HEIGHT; // full screen, in pixels
};

// A level of a collection file that the game leaves out, and why.
struct LeftOutLevel {
    int place;         // its place among the file's levels, from 1
    std::string title; // may be empty
    std::string why;   // the reader's one line, as standard error says it
};

// A collection of levels in the common text format, as the game plays it:
// its playable levels only (every size up to 64 by 64), numbered from 1 in
// the file's order, and those it leaves out.
struct PlayedCollection {
    std::string path;                    // the file; empty for a paste that
                                         // could not be saved
    std::string results_path;            // its own results file, or empty
    std::string title;                   // its Title:, else the file's name
    std::string author;                  // its Author:, may be empty
    std::vector<CollectionLevel> levels; // empty: the game's own levels
    std::vector<LeftOutLevel> left_out;  // in the file's order
};

// A move takes this many frames at every cell size, the ball going a
// sixtieth of a cell a frame (board/board_view.cpp's move_offset).
constexpr int MOVE_FRAMES = 60;
static_assert(MOVE_FRAMES == CELL_SIZE,
              "at 60-pixel cells a move goes one pixel a frame");

// Where a board's cells are drawn (board/board_view.cpp): the cell size
// and the game pixel of cell (0, 0)'s corner, for a board in a picture.
struct BoardView {
    int cell = CELL_SIZE;      // a cell's side in game pixels
    int left = -CELL_SIZE / 2; // game x of column 0's left edge
    int top = -CELL_SIZE / 2;  // game y of row 0's top edge
    bool fitted = false;       // false: the game's 18 by 13 board, drawn
                               // as it always was (row 0 under the bar)
    int fit_cell = CELL_SIZE;  // the size that shows the whole board
    int columns = BOARD_COLUMNS, rows = BOARD_ROWS;   // the board it is for
    int width = WINDOW_WIDTH, height = WINDOW_HEIGHT; // and the picture
};

// One move of the history: which way, and whether it pushed a block.
struct PlayedMove {
    int direction; // DIR_RIGHT..DIR_DOWN
    bool push;
};

// The level in play in cells and frames: the board, the ball, the move
// under way, the history, the redo and the walk. Pixels are worked out
// from it only when drawing (board/draw_board.cpp). The board is
// `columns` by `rows`; a cell's index in its grids is row * columns +
// column, the order of a level record and of the solver's positions.
struct PlayState {
    int columns = BOARD_COLUMNS; // the board's width in cells
    int rows = BOARD_ROWS;       // and its height
    bool fitted = false;         // drawn fitted to the window: a level
                                 // larger than the game's board shows
    // Terrain codes (a level file may hold others), then OBJECT_NONE or
    // OBJECT_BLOCK, one a cell.
    std::vector<int> terrain = std::vector<int>(BOARD_CELLS);
    std::vector<int> objects = std::vector<int>(BOARD_CELLS);
    // The cell the ball stands on, or leaves while a move is under way.
    int ball_column = 1;
    int ball_row = 1;
    int direction = DIR_NONE; // the move under way and the ball's sprite;
                              // DIR_NONE at rest
    int frame = 0;            // 0 at rest, 1..MOVE_FRAMES into the move
    bool carrying = false;    // the move pushes a block: it is out of
                              // `objects` until the last frame lands it
    bool took_back = false;   // BackSpace undid or Space redid a move in
                              // this iteration (it rests longer)
    std::vector<PlayedMove> history; // the moves made, the last last
    std::vector<PlayedMove> redo;    // undone moves, the next to redo last
    std::vector<int> walk;           // steps (direction codes) queued by a
                                     // click or the hint
    size_t walk_next = 0;            // index of the next of them
    bool click_waiting = false;      // a press waits for the ball to rest
    int click_x = 0, click_y = 0;    // where that press was (game pixels)
};

struct GameState {
    int board_offset_x = 30; // cell in column c is drawn at 60*c - 30
    int board_offset_y = 30; // cell in row r is drawn at 60*r - 30
    ALLEGRO_DISPLAY *display = nullptr; // the window, 1020 x 710
                                        // unless resized or full screen
    float view_scale = 1.0f;            // window pixels per game pixel
    int view_left = 0;                  // window x of the picture's left edge
    int view_top = 0;                   // window y of the picture's top edge
    WindowSettings window;              // full screen and size, as kept
    ALLEGRO_BITMAP *tiles = nullptr;    // gr.png, masked, block composed
    ALLEGRO_BITMAP *canvas = nullptr;   // 1020 x 710: the fades and the
                                        // ending build their picture here
    ALLEGRO_BITMAP *board_bitmap[2] = {
        nullptr, nullptr};               // one off-screen
                                         // bitmap in both slots; slot 1 takes
                                         // the screenshot at shutdown
    ALLEGRO_KEYBOARD_STATE keyboard{};   // last keyboard poll (poll_input only)
    InputState input;                    // what that poll means: held, or
                                         // tapped since the poll before
    InputState pressed;                  // what came down at that poll, for
                                         // the screen in front (no press
                                         // carries over to another screen)
    ALLEGRO_MOUSE_STATE mouse{};         // last mouse poll (poll_mouse only),
                                         // with a press it missed put in
    ALLEGRO_FONT *font_small = nullptr;  // pala.ttf, 16 px
    ALLEGRO_FONT *font_medium = nullptr; // pala.ttf, 18 px
    ALLEGRO_FONT *font_large = nullptr;  // palab.ttf, 26 px
    ALLEGRO_SAMPLE *sound_push = nullptr;     // s1.wav; null when silent
    ALLEGRO_SAMPLE *sound_blocked = nullptr;  // s2.wav; null when silent
    ALLEGRO_SAMPLE *sound_complete = nullptr; // s3.wav; null when silent
    int mouse_x = 0;              // pointer x, one poll behind `mouse`
    int mouse_y = 0;              // pointer y, one poll behind
    int mouse_buttons = 0;        // button bits of that same older poll
    bool mouse_pressed = false;   // the left button came down at it, for
                                  // the screen in front
    bool mouse_owned = false;     // held since such a press
    int hot_zone = 0;             // zone under (mouse_x, mouse_y)
    int target_count = 0;         // targets in the loaded level
    int level_count = 0;          // whole records in mapy.txt
    int blocks_on_targets = 0;    // counted by each frame of play
    int unlocked_level = 0;       // highest level reached (saved)
    int current_level = 0;        // level in play, 1-based
    int muted = 0;                // 0 sound on, 1 off (saved)
    int speed_level = 0;          // 1..4 as shown in the bar (saved)
    float step_delay = 0.0f;      // rest per iteration, seconds (saved)
    PlayedCollection collection;  // the collection in play; no levels
                                  // while mapy.txt is played
    PlayState play;               // the level in play: board, ball, move,
                                  // history and walk
    BoardView board_view;         // where the board in play is drawn, as
                                  // the last frame drew it (the mouse
                                  // finds cells by it too)
    int zoom_cell = 0;            // the cell size zoomed to; 0: fitting
    std::string bar_message;      // the one line the bar shows for a
                                  // while (screens/hud.cpp)
    double bar_message_until = 0; // clock_seconds() when it goes
    int bar_message_kind = 0;     // BAR_NOTE or BAR_WARNING
};

extern GameState game;

// ---------------------------------------------------------------------------
// shell/start_up.cpp
// ---------------------------------------------------------------------------

void start_up();

// ---------------------------------------------------------------------------
// shell/main_loop.cpp
// ---------------------------------------------------------------------------

void start_screens(GameScreen first);
void main_loop();
void fade_out_at_end(); // the last picture, after the loop
GameScreen front_screen();
void present_frame(); // the one flip of the game
float rest_for_step_delay(float delay);

// ---------------------------------------------------------------------------
// shell/clipboard.cpp
// ---------------------------------------------------------------------------

std::string read_clipboard_text();

// ---------------------------------------------------------------------------
// shell/input.cpp
// ---------------------------------------------------------------------------

void listen_for_input();
void poll_input();
void poll_mouse();
void poll_devices();
void work_out_presses();
void drop_presses();      // another screen is in front
void take_queued_input(); // a loop of its own: the window followed
int count_quit_signals();
bool quit_requested();
int find_hot_zone(int x, int y);
int find_collection_row(int x, int y); // -1 off the rows
bool is_on_collection_back(int x, int y);
void note_input_event(const ALLEGRO_EVENT &event);
void read_input(const ALLEGRO_KEYBOARD_STATE &keys);
void read_mouse(const ALLEGRO_MOUSE_STATE &polled);
void read_pad_state(const PadState &pad, InputState *in);

// ---------------------------------------------------------------------------
// shell/texts.cpp
// ---------------------------------------------------------------------------

// (the catalogue and the plural rules: common/catalogue.h)

// The text to draw for a Polish source text, in the player's language.
// A format passed through it keeps the compiler's check of its arguments
// (and the catalogue reader refuses a translation whose conversions differ).
const char *translate(const char *polish) __attribute__((format_arg(1)));
// Marks a text in a table as one translated where it is drawn, so the
// check that every drawn text has its translation finds it too.
constexpr const char *to_translate(const char *polish)
{
    return polish;
}
const char *plural_form(int n, const char *one, const char *few,
                        const char *many) __attribute__((format_arg(2)))
__attribute__((format_arg(3))) __attribute__((format_arg(4)));
void load_texts();

// ---------------------------------------------------------------------------
// shell/window.cpp
// ---------------------------------------------------------------------------

void open_window();
void choose_window_size(int want_width, int want_height, int room_width,
                        int room_height, int *width, int *height);
void place_view(int window_width, int window_height);
bool view_is_identity();
int window_to_game_x(int x);
int window_to_game_y(int y);
bool window_size_changed();
void clear_bars();
void follow_window_size();
void toggle_full_screen();
bool switch_full_screen(bool on);
void start_full_screen_as_saved();
ALLEGRO_BITMAP *copy_game_picture();

// ---------------------------------------------------------------------------
// shell/full_screen.cpp
// ---------------------------------------------------------------------------

// Whether the window took full screen (or left it) as asked.
bool ask_full_screen(bool on);

// ---------------------------------------------------------------------------
// shell/shut_down.cpp
// ---------------------------------------------------------------------------

void shut_down();

// ---------------------------------------------------------------------------
// board/level_file.cpp
// ---------------------------------------------------------------------------

void count_levels();
// The board of current_level from its source. enter_level is the one
// caller in play, so a level from elsewhere changes this call alone.
void load_level();
int count_levels_in_size(long long file_size);
void load_level_from_memory(const char *bytes, size_t size, long long offset);

// ---------------------------------------------------------------------------
// board/collection_levels.cpp
// ---------------------------------------------------------------------------

bool playing_collection();
bool open_collection(const std::string &path, PlayedCollection *collection,
                     std::string *why);
void keep_playable_levels(const Collection &read, PlayedCollection *collection);
void play_collection(const PlayedCollection &collection);
void report_left_out_levels(const std::string &name,
                            const PlayedCollection &collection);
// The line that names a left-out level, as standard error and the level
// select give it.
std::string describe_left_out_level(const LeftOutLevel &level);
void play_own_levels();
int first_unsolved_level();
void load_collection_level();
void load_board(const Board &board, bool fitted); // fitted: any size

// ---------------------------------------------------------------------------
// play/paste.cpp
// ---------------------------------------------------------------------------

bool paste_collection(const std::string &text); // true: enter its level 1

// ---------------------------------------------------------------------------
// board/draw_board.cpp
// ---------------------------------------------------------------------------

void draw_board();
void draw_board_bar(); // the bar's ground again over a fitted board
void draw_sheet_region(const SheetRegion &region, int x, int y);
void draw_player();
void draw_carried_block();
int ball_screen_x(); // the ball's corner, on its way in a move
int ball_screen_y();
void compose_block_tile();
void forget_terrain_layer();
int count_blocks_on_targets();

// ---------------------------------------------------------------------------
// board/board_view.cpp
// ---------------------------------------------------------------------------

// The view of a board `columns` by `rows` in a picture `width` by `height`
// (game pixels): the game's own board when not `fitted`, else the largest
// cell showing it whole below the bar, centred.
BoardView fit_board_view(int columns, int rows, bool fitted, int width,
                         int height);
// That view at another cell size (kept between the fitting one and
// CELL_SIZE), following the focus cell from the view `was`.
BoardView zoom_board_view(const BoardView &fit, const BoardView &was, int cell,
                          int focus_column, int focus_row);
int zoom_in_cell(const BoardView &view); // the next size up, or the same
int zoom_out_cell(const BoardView &view);
int place_view_column(const BoardView &view, int column); // its left edge
int place_view_row(const BoardView &view, int row);       // its top edge
int find_view_column(const BoardView &view, int x); // may lie off the board
int find_view_row(const BoardView &view, int y);
int move_offset(const BoardView &view, int frame); // pixels gone by then
void update_board_view(); // game.board_view for game.play and the zoom

// ---------------------------------------------------------------------------
// board/board.cpp
// ---------------------------------------------------------------------------

void clear_board(int columns, int rows); // all ground, nothing on it
int board_cell(int column, int row);     // index in the play grids
bool cell_in_grid(int column, int row);
Board board_in_play(); // as the solver sees it, the ball at rest
int terrain_at(int column, int row);
int object_at(int column, int row);
void set_object_at(int column, int row, int value);

// ---------------------------------------------------------------------------
// play/moves.cpp
// ---------------------------------------------------------------------------

void read_move_keys();
bool move_allowed(int column, int row, int direction, bool *push);
void advance_move();
void end_move();
void stop_move();
void play_push_sound();
void play_blocked_sound();

// ---------------------------------------------------------------------------
// play/history.cpp
// ---------------------------------------------------------------------------

void enter_level(int level, LevelEntry how);
void record_move();
void undo_move();
void restart_level();
void clear_history();
bool redo_move();
int count_moves();
int count_pushes();

// ---------------------------------------------------------------------------
// play/walk.cpp
// ---------------------------------------------------------------------------

void steer_walk();
int take_walk_step();
void stop_walk();
void queue_walk(const std::vector<int> &steps);
bool walk_under_way();
std::vector<int> find_walk_path(int from_column, int from_row, int to_column,
                                int to_row);

// ---------------------------------------------------------------------------
// play/hint.cpp
// ---------------------------------------------------------------------------

void ask_for_hint();
void update_hint();
void stop_hint_search();                  // waits for the search thread to end
void forget_hint(bool keep_help = false); // a new board: no search, no
                                          // solution; a new level: no help used
bool hint_was_used();
bool hint_search_running();

// ---------------------------------------------------------------------------
// play/stuck_marks.cpp
// ---------------------------------------------------------------------------

bool update_stuck_marks(const Board &board); // true: a block newly lost
void forget_stuck_marks();
const std::vector<int> &stuck_block_cells(); // marked, record positions
void draw_stuck_marks();

// ---------------------------------------------------------------------------
// screens/hud.cpp
// ---------------------------------------------------------------------------

void draw_hud_texts();
void draw_hud_buttons();
void draw_sound_indicator();

// The bar's one message, in place of the counters (and under the list of
// collections): a note, or a warning of play (the hint's and the lost-push
// check's), each in its colour. It stands for `seconds`, or with
// BAR_UNTIL_CLEARED until it is cleared.
enum BarMessageKind { BAR_NOTE, BAR_WARNING };
constexpr double BAR_UNTIL_CLEARED = 0;
double clock_seconds(); // steady; needs no Allegro (the tests run without)
void show_bar_message(const char *text, BarMessageKind kind, double seconds);
void clear_bar_message(BarMessageKind kind); // only a message of that kind
const char *standing_bar_message();          // null when none stands

// ---------------------------------------------------------------------------
// play/play_screen.cpp
// ---------------------------------------------------------------------------

Request update_play();
bool run_frame(); // the rules alone, for the tests and the fuzzer
void draw_play();
double rest_after_play();
void forget_waiting_presses();

// ---------------------------------------------------------------------------
// screens/info.cpp, keys.cpp, menu.cpp, level_select.cpp,
// collection_list.cpp: each an update (the input in, a request out) and a
// draw, and what it does as it opens
// ---------------------------------------------------------------------------

void draw_info_screen();
void open_keys_screen(GameScreen opened_from); // its keys, if its own
void draw_keys_screen();
Request update_keys_screen();
void open_menu();
Request update_menu();
void draw_menu();
int find_menu_line(int x, int y); // -1 off the lines
void open_level_select();
void resume_level_select(bool opened); // back from the list
Request update_level_select();
void draw_level_select();
void open_collection_list();
void open_collection_entry(int row);
Request update_collection_list();
void draw_collection_list();
std::string fit_text(const std::string &text, int width); // font_medium
int step_level_choice(int chosen, int direction, int current, int reached);

// ---------------------------------------------------------------------------
// screens/level_complete.cpp, ending.cpp, title.cpp
// ---------------------------------------------------------------------------

void open_level_complete();
bool level_complete_is_box(); // false: the ending's picture waits instead
Request update_complete_hold();
Request update_level_complete();
void draw_level_complete();
bool ending_due();
void go_to_next_level();
void open_ending();
Request update_ending();
double rest_in_ending();
void start_progress_over();
void open_title();
Request update_title();
double rest_in_title();
void open_board_fade_in();
Request update_board_fade_in();
double rest_in_board_fade_in();
void draw_canvas();
int count_fade_out_steps();
double rest_in_fade_out();
void draw_fade_out(int n);
void draw_overlay_box(const SheetRegion &box, int alpha, int x, int y);

// ---------------------------------------------------------------------------
// persist/progress.cpp
// ---------------------------------------------------------------------------

void load_progress();
void save_progress();
void write_progress();
std::string format_progress_record();
void read_progress_record(const std::string &record);
std::string scramble_progress(const std::string &plain);
std::string unscramble_progress(const std::string &stored);
std::string first_line_of(const std::string &bytes);

// ---------------------------------------------------------------------------
// persist/files.cpp
// ---------------------------------------------------------------------------

enum FileState { FILE_MISSING, FILE_UNREADABLE, FILE_READ };

struct FileRead {
    FileState state;
    int error; // errno of the failure; 0 when read
};

FileRead read_small_file(const char *name, size_t limit, std::string *bytes);
void report_unreadable_file(const char *name, const FileRead &read);
bool write_whole_file(const char *name, const std::string &bytes, bool sync);
bool replace_file_atomically(const char *name, const std::string &bytes);

// ---------------------------------------------------------------------------
// persist/collection_files.cpp
// ---------------------------------------------------------------------------

std::string file_name_of(const std::string &path); // past the last slash
std::string results_file_for(const std::string &collection_path);
std::string choose_results_file(const std::string &collection_path);
std::string name_for_collection_file(const std::string &title);
std::vector<std::string> list_collection_files();
std::string choose_paste_path(const std::string &name);
void make_collection_folder();

// ---------------------------------------------------------------------------
// persist/window_settings.cpp
// ---------------------------------------------------------------------------

void load_window_settings();
void save_window_settings();
void note_full_screen_refused();
bool read_window_settings(const std::string &bytes, WindowSettings *settings);
std::string format_window_settings(const WindowSettings &settings);

// ---------------------------------------------------------------------------
// persist/results.cpp
// ---------------------------------------------------------------------------

// How much of a results file is read, a collection's copy of one too: fifty
// levels take about a kilobyte; more than this is not a results file.
constexpr size_t RESULTS_FILE_LIMIT = 1 << 20;

// One solution's count; a level's line keeps two of them.
struct Score {
    int moves;
    int pushes;
};

struct BestResult {
    int level;
    Score fewest_moves;  // ties go to fewer pushes
    Score fewest_pushes; // ties go to fewer moves
};

void load_results();
void use_results_file(const std::string &name);
void use_own_results_file();
std::vector<int> list_solved_levels(const std::string &name);
void read_results_from_memory(const std::string &bytes);
std::string format_results();
bool find_best_result(int level, BestResult *result);
bool note_result(int level, Score score);
bool record_result(int level, Score score);
// The file the results are kept in, empty when in memory only; the kept
// solutions and positions lie beside it.
const std::string &results_file_in_use();

// ---------------------------------------------------------------------------
// persist/kept_moves.cpp: the lines of the solutions and positions files
// (their grammar and failure rules stand at the top of that file)
// ---------------------------------------------------------------------------

// How much of such a file is read: a hundred long solutions of a thousand
// moves each take a tenth of it.
constexpr size_t KEPT_MOVES_FILE_LIMIT = 1 << 20;
// The longest line read, and the most moves one holds: a little less, so
// the level, its mark and the blank always fit beside them.
constexpr size_t KEPT_MOVES_LINE_LIMIT = 100000;
constexpr size_t KEPT_MOVES_MOST = KEPT_MOVES_LINE_LIMIT - 16;

constexpr char SOLUTIONS_OWN_FILE[] = "rozwiazania.txt";
constexpr char SOLUTIONS_EXTENSION[] = ".rozwiazania";
constexpr char POSITIONS_OWN_FILE[] = "pozycje.txt";
constexpr char POSITIONS_EXTENSION[] = ".pozycje";

struct KeptMoves {
    int level;
    bool marked;       // "N+" rather than "N"
    std::string moves; // plain LURD, counts expanded
};

// wyniki.txt gives own_name in its folder, NAME.wyniki gives NAME and the
// extension; empty (results in memory only) gives empty.
std::string file_beside_results(const std::string &results_name,
                                const char *own_name, const char *extension);
// A collection's solutions or positions, never a collection itself.
bool is_kept_moves_file_name(const std::string &name);
std::vector<KeptMoves> read_kept_moves(const std::string &bytes);
// Reads the file afresh and hands its lines to keep; false when there is
// no file to replace: no name (memory only; keep is not called) or a file
// that is there but cannot be read.
bool reread_kept_moves(const std::string &name,
                       void (*keep)(const std::vector<KeptMoves> &lines));
std::string format_kept_moves(const std::vector<KeptMoves> &lines);
// Refused (false) when the file would be too long to read back whole.
bool write_kept_moves(const std::string &name,
                      const std::vector<KeptMoves> &lines);
// Letters only, at least one, no more than a line holds.
bool is_plain_lurd(const std::string &moves);
// Every move can be made on the board from its start and, when
// must_solve, the last one leaves it solved.
bool moves_fit_level(const Board &board, const std::string &moves,
                     bool must_solve);
void report_dropped_moves(const std::string &file, int level, const char *what);

// ---------------------------------------------------------------------------
// persist/solutions.cpp: the best solutions, beside the results
// ---------------------------------------------------------------------------

// Reads the solutions kept beside the results file in use (load_results
// first, then this).
void load_solutions();
const std::string &solutions_file_in_use();
void read_solutions_from_memory(const std::string &bytes);
std::string format_solutions();
// The level's solution with the fewest moves, or with the fewest pushes.
bool find_best_solution(int level, bool fewest_pushes, std::string *lurd);
// A solved level's moves, kept (and the file written) when they beat what
// the level keeps by either count or it kept none; true then.
bool note_solution(int level, const std::string &lurd);
// On entering a level: drops each kept solution that does not solve it.
void check_kept_solutions(int level, const Board &board);

// ---------------------------------------------------------------------------
// persist/positions.cpp: positions to come back to, beside the results
// ---------------------------------------------------------------------------

enum PositionKind {
    POSITION_KEPT, // kept by the player on purpose, to come back to
    POSITION_LEFT, // where the player left the level
    POSITION_KINDS
};

// Reads the positions kept beside the results file in use.
void load_positions();
const std::string &positions_file_in_use();
void read_positions_from_memory(const std::string &bytes);
std::string format_positions();
bool find_position(int level, PositionKind kind, std::string *lurd);
// The level's position of this kind becomes lurd (none when empty) and
// the file is written; false when lurd is no plain LURD a line holds.
bool keep_position(int level, PositionKind kind, const std::string &lurd);
// On entering a level: drops each kept position whose moves cannot all be
// made on its board.
void check_kept_positions(int level, const Board &board);

// ---------------------------------------------------------------------------
// play/saved_positions.cpp: the moves of play as LURD, kept as the best
// solution on solving, as a position by F5 and on leaving, and made again
// by F9
// ---------------------------------------------------------------------------

std::string format_played_moves();        // the history, plain LURD
const Board &level_start_board();         // the level in play as entered
void keep_solution_of_play();             // the level in play is solved
void keep_left_position();                // the game or the level is left
void leave_level_in_play(LevelEntry how); // enter_level, before the load
void note_level_entered(LevelEntry how);  // enter_level, after it
// Makes the moves at once from where the ball rests, into the history;
// stops at the first the board does not allow as written.
size_t make_moves_at_once(const std::string &lurd);
void start_level_afresh(); // from its start, nothing to redo
void keep_position_now();  // F5
void restore_position();   // F9
void act_on_kept_moves_keys(const Request &request); // each frame of play

// ---------------------------------------------------------------------------
// play/pasted_moves.cpp: moves on the clipboard
// ---------------------------------------------------------------------------

// True when the text is moves alone (they are then played, or the bar
// says why not); false leaves it to paste_collection.
bool paste_moves(const std::string &text);
void start_pasted_moves(const std::string &moves); // from the level's start
void update_pasted_moves();
// Keeps the moves found under the text's levels, for their levels of the
// collection at `path`.
void note_pasted_solutions(const std::string &text, const std::string &path);
void start_waiting_pasted_solution(); // a level of that collection starts
std::string format_level_with_moves(const Board &board,
                                    const std::string &moves);
void copy_level(const std::string &moves); // the level in play's start

// ---------------------------------------------------------------------------
// shell/clipboard.cpp, play/play_screen.cpp: what the above share
// ---------------------------------------------------------------------------

bool write_clipboard_text(const std::string &text);
void change_speed(); // S: the next of the four speeds

// ---------------------------------------------------------------------------
// screens/replay.cpp
// ---------------------------------------------------------------------------

void prepare_replay(int level, const std::string &lurd); // before it opens
void open_replay();
Request update_replay();
void draw_replay();
double rest_in_replay();
// board/edit.cpp: the editor's level and what is done to it, no pixels
// ---------------------------------------------------------------------------

// The tools, in the order of their keys 1 to 6 and of the strip.
enum EditTool {
    TOOL_WALL,
    TOOL_FLOOR,
    TOOL_TARGET,
    TOOL_BLOCK,
    TOOL_BALL,
    TOOL_NOTHING, // open ground outside the level
    EDIT_TOOLS
};

// The first rule a drawn level breaks, in the order the bar names them.
enum EditRule {
    RULE_KEPT,
    RULE_NO_BALL,
    RULE_NOT_CLOSED, // the ball can walk off the grid
    RULE_COUNTS,     // blocks and targets in different numbers
    RULE_NO_BLOCK,
    RULE_OUTSIDE, // a block or a target the ball's area does not hold
    RULE_TOO_LARGE,
};

// A level as drawn: terrain codes (ground, floor, target, wall), the
// blocks, the ball; cells row first, as the play record numbers them.
struct EditLevel {
    int columns = BOARD_COLUMNS;
    int rows = BOARD_ROWS;
    std::vector<int> terrain = std::vector<int>(BOARD_CELLS);
    std::vector<bool> block = std::vector<bool>(BOARD_CELLS);
    int ball = -1;       // its cell, -1 while there is none
    bool fitted = false; // drawn fitted to the window, as play draws a
                         // board of its size; false: the game's 18 by 13
};

// Columns and rows, inclusive.
struct EditArea {
    int left, right, top, bottom;
};

// The strokes behind and ahead: each a whole level as it was.
struct EditHistory {
    std::vector<EditLevel> undo;
    std::vector<EditLevel> redo;
    EditLevel before; // the level as the stroke under way found it
    bool stroking = false;
};

EditLevel make_empty_room(int columns, int rows, const EditArea &area);
bool same_level(const EditLevel &a, const EditLevel &b);
bool paint_cell(EditLevel *level, int cell, int tool); // true: it changed
void begin_stroke(EditHistory *history, const EditLevel &level);
bool end_stroke(EditHistory *history, const EditLevel &level);
bool undo_stroke(EditHistory *history, EditLevel *level);
bool redo_stroke(EditHistory *history, EditLevel *level);
void mirror_level(EditLevel *level);
bool turn_level(EditLevel *level, const EditArea &area);
EditLevel grow_level(const EditLevel &level); // a spare ring round it
Board board_of_level(const EditLevel &level);
int find_broken_rule(const EditLevel &level); // an EditRule
std::string format_level_text(const EditLevel &level, const std::string &title,
                              const std::string &author);
std::string place_level_in_collection(const std::string &bytes,
                                      const std::string &default_title,
                                      const std::string &level_text,
                                      int replace);

// ---------------------------------------------------------------------------
// screens/editor.cpp
// ---------------------------------------------------------------------------

void open_editor(bool new_room);
Request update_editor();
void draw_editor();
Request update_test_play();
void draw_test_play();

#endif
