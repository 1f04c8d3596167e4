// The one loop: every frame polls the input once, hands it to the screen
// in front, carries out what that screen asked at one safe point, draws
// the front screen (over the picture of what it covers), flips once and
// rests for as long as the front screen's pace asks.
#include "game.h"

#include <vector>

// A screen on the stack; one laid over another keeps a picture of what it
// covers, taken as it opened, and draws over that.
struct ShownScreen {
    GameScreen screen;
    ALLEGRO_BITMAP *under; // null for a screen that fills the window
};

static std::vector<ShownScreen> screens;

// The pace of the screens that wait for input: they look often enough to
// feel at once, and leave the processor alone between looks.
static const double MENU_REST = 0.001, LEVEL_SELECT_REST = 0.001;
static const double WAITING_REST = 0.01;

GameScreen front_screen()
{
    return screens.empty() ? SCREEN_PLAY : screens.back().screen;
}

static bool lies_over(GameScreen screen)
{
    return screen == SCREEN_MENU || screen == SCREEN_COMPLETE_HOLD ||
           screen == SCREEN_KEYS ||
           (screen == SCREEN_LEVEL_COMPLETE && level_complete_is_box());
}

static void draw_screen(GameScreen screen)
{
    switch (screen) {
    case SCREEN_TITLE:
    case SCREEN_BOARD_FADE_IN:
    case SCREEN_ENDING: draw_canvas(); break;
    case SCREEN_PLAY: draw_play(); break;
    case SCREEN_MENU: draw_menu(); break;
    case SCREEN_LEVEL_SELECT: draw_level_select(); break;
    case SCREEN_COLLECTIONS: draw_collection_list(); break;
    case SCREEN_COMPLETE_HOLD:
    case SCREEN_LEVEL_COMPLETE: draw_level_complete(); break;
    case SCREEN_KEYS: draw_keys_screen(); break;
    case SCREEN_REPLAY: draw_replay(); break;
    case SCREEN_EDITOR: draw_editor(); break;
    case SCREEN_TEST_PLAY: draw_test_play(); break;
    }
}

static void draw_front()
{
    if (screens.empty()) return;
    const ShownScreen &front = screens.back();
    if (front.under) al_draw_bitmap(front.under, 0, 0, 0);
    draw_screen(front.screen);
}

static Request update_front()
{
    switch (front_screen()) {
    case SCREEN_TITLE: return update_title();
    case SCREEN_BOARD_FADE_IN: return update_board_fade_in();
    case SCREEN_PLAY: return update_play();
    case SCREEN_MENU: return update_menu();
    case SCREEN_LEVEL_SELECT: return update_level_select();
    case SCREEN_COLLECTIONS: return update_collection_list();
    case SCREEN_COMPLETE_HOLD: return update_complete_hold();
    case SCREEN_LEVEL_COMPLETE: return update_level_complete();
    case SCREEN_ENDING: return update_ending();
    case SCREEN_KEYS: return update_keys_screen();
    case SCREEN_REPLAY: return update_replay();
    case SCREEN_EDITOR: return update_editor();
    case SCREEN_TEST_PLAY: return update_test_play();
    }
    return {};
}

static double rest_for_front()
{
    switch (front_screen()) {
    case SCREEN_TITLE: return rest_in_title();
    case SCREEN_BOARD_FADE_IN: return rest_in_board_fade_in();
    case SCREEN_PLAY: return rest_after_play();
    case SCREEN_MENU: return MENU_REST;
    case SCREEN_LEVEL_SELECT: return LEVEL_SELECT_REST;
    case SCREEN_ENDING: return rest_in_ending();
    case SCREEN_REPLAY: return rest_in_replay();
    case SCREEN_EDITOR: return MENU_REST;
    case SCREEN_TEST_PLAY: return rest_after_play();
    default: return WAITING_REST;
    }
}

// The canvas starts from what is on screen now: the front screen drawn
// into the back buffer and copied.
static void start_canvas_from_front()
{
    draw_front();
    ALLEGRO_BITMAP *picture = copy_game_picture();
    if (!picture) return;
    al_set_target_bitmap(game.canvas);
    al_draw_bitmap(picture, 0, 0, 0);
    al_set_target_backbuffer(game.display);
    al_destroy_bitmap(picture);
}

// What a screen does as it comes to the front for the first time.
static void open_screen(GameScreen screen)
{
    switch (screen) {
    case SCREEN_TITLE: open_title(); break;
    case SCREEN_BOARD_FADE_IN: open_board_fade_in(); break;
    case SCREEN_MENU: open_menu(); break;
    case SCREEN_LEVEL_SELECT: open_level_select(); break;
    case SCREEN_COLLECTIONS: open_collection_list(); break;
    case SCREEN_REPLAY: open_replay(); break;
    case SCREEN_KEYS: open_keys_screen(front_screen()); break;
    case SCREEN_COMPLETE_HOLD: open_level_complete(); break;
    case SCREEN_ENDING:
        open_level_complete();
        start_canvas_from_front();
        open_ending();
        break;
    default: break;
    }
}

static void push_screen(GameScreen screen)
{
    ALLEGRO_BITMAP *under = nullptr;
    if (lies_over(screen)) {
        draw_front();
        under = copy_game_picture();
    }
    open_screen(screen);
    screens.push_back({screen, under});
}

static void pop_screen()
{
    if (screens.empty()) return;
    if (screens.back().under) al_destroy_bitmap(screens.back().under);
    screens.pop_back();
}

// Everything over play goes: a level is entered with nothing in front of
// it but its own fade.
static void close_all_but_play()
{
    while (!screens.empty() && screens.back().screen != SCREEN_PLAY)
        pop_screen();
    if (screens.empty()) screens.push_back({SCREEN_PLAY, nullptr});
}

// A screen in place of the front one; a box that keeps lying over the
// same picture keeps it.
static void replace_front(GameScreen screen)
{
    ALLEGRO_BITMAP *under = nullptr;
    if (!screens.empty()) {
        under = screens.back().under;
        screens.back().under = nullptr;
        screens.pop_back();
    }
    if (under && !lies_over(screen)) {
        al_destroy_bitmap(under);
        under = nullptr;
    }
    open_screen(screen);
    screens.push_back({screen, under});
}

// A level's board fades in over the picture on screen as it is entered.
static void enter_level_alone(int level, LevelEntry how)
{
    if (how == ENTER_FADE_IN) start_canvas_from_front();
    close_all_but_play();
    enter_level(level, how);
    forget_waiting_presses();
    if (how == ENTER_FADE_IN) {
        open_board_fade_in();
        screens.push_back({SCREEN_BOARD_FADE_IN, nullptr});
    }
}

// The safe point: the screen in front has had its frame, and nothing is
// half drawn. Returns false when the game ends.
static bool carry_out(const Request &request)
{
    switch (request.kind) {
    case REQUEST_NONE: break;
    case REQUEST_QUIT: return false;
    case REQUEST_OPEN: push_screen(request.screen); break;
    case REQUEST_REPLACE: replace_front(request.screen); break;
    case REQUEST_CLOSE: {
        bool editor = front_screen() == SCREEN_EDITOR;
        pop_screen();
        if (front_screen() == SCREEN_LEVEL_SELECT) resume_level_select(false);
        // A level saved in the editor shows in the list at once.
        if (editor && front_screen() == SCREEN_COLLECTIONS)
            open_collection_list();
        break;
    }
    case REQUEST_ENTER_LEVEL:
        enter_level_alone(request.level, request.how);
        break;
    case REQUEST_PREVIEW_LEVEL:
        enter_level(request.level, ENTER_PREVIEW);
        break;
    case REQUEST_NEW_GAME:
        // A collection starts over at its first level; the game's own
        // progress is not its to reset.
        if (!playing_collection()) game.unlocked_level = 1;
        enter_level_alone(1, ENTER_PLAY);
        break;
    case REQUEST_NEXT_LEVEL:
        close_all_but_play();
        go_to_next_level();
        forget_waiting_presses();
        break;
    case REQUEST_PASTE: {
        // Moves alone are played on the level in play. A pasted collection
        // starts at once; a paste that brings no level leaves the screen as
        // it was, with the bar's word on it.
        std::string text = read_clipboard_text();
        if (front_screen() == SCREEN_PLAY && paste_moves(text)) break;
        if (paste_collection(text)) {
            close_all_but_play();
            enter_level(1, ENTER_PLAY);
            forget_waiting_presses();
        }
        break;
    }
    case REQUEST_OPEN_ENTRY:
        open_collection_entry(request.level);
        pop_screen();
        if (front_screen() == SCREEN_LEVEL_SELECT) resume_level_select(true);
        break;
    case REQUEST_EDIT:
        open_editor(request.level == EDIT_NEW_ROOM);
        screens.push_back({SCREEN_EDITOR, nullptr});
        break;
    }
    return true;
}

void present_frame()
{
    al_flip_display();
}

void start_screens(GameScreen first)
{
    while (!screens.empty()) pop_screen();
    if (first != SCREEN_TITLE) screens.push_back({SCREEN_PLAY, nullptr});
    push_screen(first);
}

// Until the game ends. The last frame drawn is left in the back buffer,
// unflipped, for the picture the shutdown keeps.
void main_loop()
{
    al_set_target_backbuffer(game.display);
    for (;;) {
        GameScreen front = front_screen();
        poll_devices();
        bool going_on = carry_out(update_front());
        if (front_screen() != front) drop_presses();
        draw_front();
        if (!going_on) break;
        present_frame();
        al_rest(rest_for_front());
    }
    // Leaving never waits for a search: it is told to stop and ends at once.
    stop_hint_search();
    keep_left_position();
}

// A second signal means the player (or the system) will not wait: the
// rest of the fade goes (the saves are done before it starts).
static const int SIGNALS_THAT_CUT_THE_FADE = 2;

void fade_out_at_end()
{
    for (int n = count_fade_out_steps(); n >= 1; n--) {
        if (count_quit_signals() >= SIGNALS_THAT_CUT_THE_FADE) break;
        take_queued_input();
        draw_fade_out(n);
        al_rest(rest_in_fade_out());
        present_frame();
    }
}
