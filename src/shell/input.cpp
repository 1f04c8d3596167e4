// Input: the keyboard, the mouse and a gamepad turned into what the rules
// and the screens read (InputState, the mouse fields and the hot zone),
// requests to quit from outside the game (the window's close button, a
// signal) read as Esc, and the window's own changes (a new size, F11)
// followed. This is the one place that reads the devices and the one place
// that works out what was pressed: once per frame, for the screen in front.
//
// What is held carries over from one screen to the next (Esc left down
// still ends the game, an arrow held into a level still moves); what was
// pressed belongs to the screen in front when it went down, and is dropped
// when another screen comes to the front (drop_presses), so a click that
// picks a level is never a click on the board it opens.
//
// Keys and buttons are read as a poll finds them, held or not. The event
// queue adds only what a poll cannot see: a press that came and went
// since the last one. Such a press counts as if the key or the button had
// been down at one poll, so a tap shorter than a frame, or a touchpad's
// tap, acts once; a held key or button works as the polls find it.
//
// A gamepad is read from its events alone: they keep `pad` as its buttons
// and sticks stand, a button pressed and let go between two reads counts
// for one, and a pad plugged in or pulled out is taken or let go (with
// nothing left held). Any pad plugged in drives the game.
#include "game.h"

#include <algorithm>
#include <cmath>
#include <csignal>

// Indexed by direction code, like InputState::arrow.
static const int ARROW_KEYS[DIRECTIONS + 1] = {
    0, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN};

// Keys that act on a press: a tap between two polls is seen by the next
// one. A new key of this kind is one line here and its InputState field.
struct OneShotKey {
    int keycode;
    bool InputState::*field;
};

static const OneShotKey ONE_SHOT_KEYS[] = {
    {ALLEGRO_KEY_R, &InputState::restart},
    {ALLEGRO_KEY_S, &InputState::speed},
    {ALLEGRO_KEY_M, &InputState::sound},
    {ALLEGRO_KEY_ENTER, &InputState::enter},
    {ALLEGRO_KEY_ESCAPE, &InputState::leave},
    {ALLEGRO_KEY_W, &InputState::pick_level},
    {ALLEGRO_KEY_X, &InputState::new_game},
    {ALLEGRO_KEY_SPACE, &InputState::redo},
    {ALLEGRO_KEY_H, &InputState::hint},
    {ALLEGRO_KEY_F11, &InputState::full_screen},
    {ALLEGRO_KEY_K, &InputState::collections},
    {ALLEGRO_KEY_PGUP, &InputState::page_back},
    {ALLEGRO_KEY_PGDN, &InputState::page_on},
    {ALLEGRO_KEY_BACKSPACE, &InputState::undo},
    {ALLEGRO_KEY_F1, &InputState::help},
    {ALLEGRO_KEY_F5, &InputState::keep_position},
    {ALLEGRO_KEY_F9, &InputState::restore_position},
    {ALLEGRO_KEY_O, &InputState::replay},
    // + is the = key shifted on most layouts; the keypad has both.
    {ALLEGRO_KEY_EQUALS, &InputState::zoom_in},
    {ALLEGRO_KEY_PAD_PLUS, &InputState::zoom_in},
    {ALLEGRO_KEY_MINUS, &InputState::zoom_out},
    {ALLEGRO_KEY_PAD_MINUS, &InputState::zoom_out},
};

// Every key that acts on a press, for working out the presses; the arrows
// are the InputState::arrow array.
static bool InputState::*const PRESS_FIELDS[] = {
    &InputState::undo,        &InputState::redo,      &InputState::restart,
    &InputState::speed,       &InputState::sound,     &InputState::info,
    &InputState::leave,       &InputState::enter,     &InputState::pick_level,
    &InputState::new_game,    &InputState::hint,      &InputState::full_screen,
    &InputState::collections, &InputState::page_back, &InputState::page_on,
    &InputState::menu,        &InputState::help,      &InputState::zoom_in,
    &InputState::zoom_out,
};
// The keys of kept moves: F5, F9 and O.
static bool InputState::*const MOVES_PRESS_FIELDS[] = {
    &InputState::keep_position,
    &InputState::restore_position,
    &InputState::replay,
};
static const int ONE_SHOT_COUNT =
    sizeof ONE_SHOT_KEYS / sizeof ONE_SHOT_KEYS[0];

// Letter keys that count only without Ctrl, and Ctrl keys that count only
// with it (see InputState), so Ctrl+C never checks and C never copies.
struct EditorKey {
    int keycode;
    bool InputState::*field;
    bool with_ctrl;
};

static const EditorKey EDITOR_KEYS[] = {
    {ALLEGRO_KEY_E, &InputState::edit, false},
    {ALLEGRO_KEY_C, &InputState::check, false},
    {ALLEGRO_KEY_P, &InputState::test_play, false},
    {ALLEGRO_KEY_T, &InputState::name_level, false},
    {ALLEGRO_KEY_N, &InputState::new_level, false},
    {ALLEGRO_KEY_X, &InputState::cycle_tool, false},
    {ALLEGRO_KEY_S, &InputState::keep_level, true},
    {ALLEGRO_KEY_C, &InputState::copy, true},
    {ALLEGRO_KEY_V, &InputState::paste, true},
    {ALLEGRO_KEY_Z, &InputState::take_back, true},
    {ALLEGRO_KEY_Y, &InputState::bring_back, true},
    {ALLEGRO_KEY_M, &InputState::mirror, true},
    {ALLEGRO_KEY_R, &InputState::turn, true},
};
static const int EDITOR_KEY_COUNT = sizeof EDITOR_KEYS / sizeof EDITOR_KEYS[0];
static const int TOOL_KEYS[6] = {ALLEGRO_KEY_1, ALLEGRO_KEY_2, ALLEGRO_KEY_3,
                                 ALLEGRO_KEY_4, ALLEGRO_KEY_5, ALLEGRO_KEY_6};
static bool editor_key_tapped[EDITOR_KEY_COUNT] = {};
static bool tool_key_tapped[6] = {};
static std::string typed_waiting; // characters since the last read

static ALLEGRO_EVENT_QUEUE *input_events = nullptr;
static bool key_tapped[ONE_SHOT_COUNT] = {}; // pressed since the last read
static InputState tapped_down;               // the same, by what the key means
static InputState last_down;       // game.input as the last presses found it
static int last_mouse_left = 0;    // the left button as they found it
static int ctrl_keys_down = 0;     // by the queue's order of events
static bool press_waiting = false; // a left press since the last mouse read
static bool right_press_waiting = false; // a right press since then
static int wheel_turned = 0; // the wheel's clicks since then, away positive
static int press_x = 0, press_y = 0; // where it was, in window pixels
static bool resize_waiting = false;  // a new size not yet followed
static bool close_requested = false;
static volatile sig_atomic_t quit_signals = 0;
static PadState pad;                      // buttons down and sticks, by events
static bool pad_tapped[PAD_BUTTONS] = {}; // pressed since the last read
static const float STICK_TAKEN = 0.5f;    // past half-way counts as pushed

static bool held(const ALLEGRO_KEYBOARD_STATE &keys, int keycode)
{
    return al_key_down(&keys, keycode);
}

// Only a flag: the game notices it where it looks for Esc and ends through
// its normal shutdown, screenshot and save included.
static void note_quit_signal(int)
{
    quit_signals = quit_signals + 1;
}

void listen_for_input()
{
    input_events = al_create_event_queue();
    if (input_events) {
        al_register_event_source(input_events,
                                 al_get_display_event_source(game.display));
        al_register_event_source(input_events, al_get_keyboard_event_source());
        al_register_event_source(input_events, al_get_mouse_event_source());
        // No joystick driver (or no device) leaves the keys and the mouse.
        if (al_install_joystick())
            al_register_event_source(input_events,
                                     al_get_joystick_event_source());
    }
    struct sigaction action = {};
    action.sa_handler = note_quit_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal_number, &action, nullptr);
}

// The d-pad comes as the stick Allegro flags digital (a hat) or, on some
// drivers, as buttons; the left stick is stick 0.
static void note_pad_axis(const ALLEGRO_JOYSTICK_EVENT &event)
{
    if (event.axis > 1) return;
    bool hat = event.id && (al_get_joystick_stick_flags(event.id, event.stick) &
                            ALLEGRO_JOYFLAG_DIGITAL);
    if (hat)
        (event.axis == 0 ? pad.hat_x : pad.hat_y) = event.pos;
    else if (event.stick == 0)
        (event.axis == 0 ? pad.stick_x : pad.stick_y) = event.pos;
}

static bool is_pad_button(int button)
{
    return button >= 0 && button < PAD_BUTTONS;
}

static bool is_ctrl_key(int keycode)
{
    return keycode == ALLEGRO_KEY_LCTRL || keycode == ALLEGRO_KEY_RCTRL;
}

// A Ctrl key counts when it went down while the queue had Ctrl down,
// however soon both came up before the next poll.
static void note_editor_key(int keycode)
{
    for (int i = 0; i < EDITOR_KEY_COUNT; i++)
        if (EDITOR_KEYS[i].keycode == keycode &&
            EDITOR_KEYS[i].with_ctrl == (ctrl_keys_down > 0))
            editor_key_tapped[i] = true;
    for (int t = 0; t < 6; t++)
        if (TOOL_KEYS[t] == keycode) tool_key_tapped[t] = true;
}

// Text for the editor's one-line field, as UTF-8; a key held with Ctrl
// types nothing.
static void note_typed_character(const ALLEGRO_KEYBOARD_EVENT &key)
{
    if (key.unichar < 32 || key.unichar == 127 ||
        (key.modifiers & ALLEGRO_KEYMOD_CTRL))
        return;
    char bytes[8] = {};
    ALLEGRO_USTR *text = al_ustr_new("");
    al_ustr_append_chr(text, key.unichar);
    size_t size = al_ustr_size(text);
    if (size < sizeof bytes) {
        al_ustr_to_buffer(text, bytes, sizeof bytes);
        typed_waiting += bytes;
    }
    al_ustr_free(text);
}

void note_input_event(const ALLEGRO_EVENT &event)
{
    switch (event.type) {
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        al_reconfigure_joysticks();
        pad = PadState();
        for (bool &tapped : pad_tapped) tapped = false;
        break;
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
        if (is_pad_button(event.joystick.button)) {
            pad.button[event.joystick.button] = true;
            pad_tapped[event.joystick.button] = true;
        }
        break;
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
        if (is_pad_button(event.joystick.button))
            pad.button[event.joystick.button] = false;
        break;
    case ALLEGRO_EVENT_JOYSTICK_AXIS: note_pad_axis(event.joystick); break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE: close_requested = true; break;
    case ALLEGRO_EVENT_DISPLAY_RESIZE: resize_waiting = true; break;
    case ALLEGRO_EVENT_KEY_DOWN:
        for (int i = 0; i < ONE_SHOT_COUNT; i++)
            if (ONE_SHOT_KEYS[i].keycode == event.keyboard.keycode)
                key_tapped[i] = true;
        if (is_ctrl_key(event.keyboard.keycode)) ctrl_keys_down++;
        note_editor_key(event.keyboard.keycode);
        break;
    case ALLEGRO_EVENT_KEY_CHAR: note_typed_character(event.keyboard); break;
    case ALLEGRO_EVENT_KEY_UP:
        if (is_ctrl_key(event.keyboard.keycode) && ctrl_keys_down > 0)
            ctrl_keys_down--;
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        if (event.mouse.button == 2) right_press_waiting = true;
        if (event.mouse.button == 1) {
            press_waiting = true;
            press_x = event.mouse.x;
            press_y = event.mouse.y;
        }
        break;
    case ALLEGRO_EVENT_MOUSE_AXES: wheel_turned += event.mouse.dz; break;
    default: break;
    }
}

static void take_queued_events()
{
    ALLEGRO_EVENT event;
    while (input_events && al_get_next_event(input_events, &event))
        note_input_event(event);
}

// A close request is kept until it is acted on, and the picture follows a
// new size at once; a drag sends many sizes, and only the last one is
// followed. Every frame is drawn whole, so the next one fills the new size.
static void follow_display()
{
    if (resize_waiting || window_size_changed()) follow_window_size();
    resize_waiting = false;
    clear_bars();
}

// The shutdown's fade reads no input, but the window may change under it.
void take_queued_input()
{
    take_queued_events();
    follow_display();
}

// Another screen comes to the front: what was pressed or clicked for the
// one before is not for it. A key or a button still held stays held, but
// is no press here until it comes up and goes down again.
void drop_presses()
{
    take_queued_events();
    for (bool &tapped : key_tapped) tapped = false;
    for (bool &tapped : pad_tapped) tapped = false;
    tapped_down = InputState();
    for (bool &tapped : editor_key_tapped) tapped = false;
    for (bool &tapped : tool_key_tapped) tapped = false;
    typed_waiting.clear();
    press_waiting = right_press_waiting = false;
    wheel_turned = 0;
    last_down = game.input;
    last_mouse_left =
        (game.mouse.buttons | game.mouse_buttons) & MOUSE_LEFT_ONLY;
    game.pressed = InputState();
    game.mouse_pressed = false;
    game.mouse_owned = false;
}

// The window's close button or a signal: an end of the game that, unlike
// Esc, no screen takes for going back.
bool quit_requested()
{
    return close_requested || quit_signals > 0;
}

int count_quit_signals()
{
    return quit_signals;
}

static int stick_direction(float x, float y)
{
    if (std::fabs(x) < STICK_TAKEN && std::fabs(y) < STICK_TAKEN)
        return DIR_NONE;
    if (std::fabs(x) >= std::fabs(y)) return x > 0 ? DIR_RIGHT : DIR_LEFT;
    return y > 0 ? DIR_DOWN : DIR_UP;
}

// What the pad means, added to what the keys mean: the d-pad and the
// left stick are the arrows (held, they repeat as a held arrow does), A
// Enter, B BackSpace, X Space, Y H, Back R, Start the MENU button.
void read_pad_state(const PadState &p, InputState *in)
{
    in->arrow[stick_direction(p.stick_x, p.stick_y)] = true;
    in->arrow[stick_direction(p.hat_x, p.hat_y)] = true;
    in->arrow[DIR_NONE] = false;
    in->arrow[DIR_LEFT] |= p.button[PAD_BUTTON_DPAD_LEFT];
    in->arrow[DIR_RIGHT] |= p.button[PAD_BUTTON_DPAD_RIGHT];
    in->arrow[DIR_UP] |= p.button[PAD_BUTTON_DPAD_UP];
    in->arrow[DIR_DOWN] |= p.button[PAD_BUTTON_DPAD_DOWN];
    in->enter |= p.button[PAD_BUTTON_A];
    in->undo |= p.button[PAD_BUTTON_B];
    in->redo |= p.button[PAD_BUTTON_X];
    in->replay |= p.button[PAD_BUTTON_X]; // the level select's O
    in->cycle_tool |= p.button[PAD_BUTTON_X];
    in->hint |= p.button[PAD_BUTTON_Y];
    in->restart |= p.button[PAD_BUTTON_BACK];
    in->menu |= p.button[PAD_BUTTON_START];
}

// The pad as the polls see it: a button is down if it is held or was
// pressed since the last read.
static void read_pad()
{
    PadState seen = pad;
    for (int b = 0; b < PAD_BUTTONS; b++) {
        seen.button[b] = pad.button[b] || pad_tapped[b];
        pad_tapped[b] = false;
    }
    game.input.menu = false;
    read_pad_state(seen, &game.input);
}

static void read_editor_keys(const ALLEGRO_KEYBOARD_STATE &keys)
{
    InputState &in = game.input;
    bool ctrl = held(keys, ALLEGRO_KEY_LCTRL) || held(keys, ALLEGRO_KEY_RCTRL);
    for (int i = 0; i < EDITOR_KEY_COUNT; i++) {
        const EditorKey &key = EDITOR_KEYS[i];
        in.*key.field = (held(keys, key.keycode) && ctrl == key.with_ctrl) ||
                        editor_key_tapped[i];
        tapped_down.*key.field = editor_key_tapped[i];
        editor_key_tapped[i] = false;
    }
    for (int t = 0; t < 6; t++) {
        in.tool_key[t] = held(keys, TOOL_KEYS[t]) || tool_key_tapped[t];
        tapped_down.tool_key[t] = tool_key_tapped[t];
        tool_key_tapped[t] = false;
    }
    in.typed = typed_waiting;
    typed_waiting.clear();
}

void read_input(const ALLEGRO_KEYBOARD_STATE &keys)
{
    InputState &in = game.input;
    bool was_down[DIRECTIONS + 1];
    std::copy(in.arrow, in.arrow + DIRECTIONS + 1, was_down);
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        in.arrow[d] = held(keys, ARROW_KEYS[d]);
    in.undo = held(keys, ALLEGRO_KEY_BACKSPACE);
    in.info = held(keys, ALLEGRO_KEY_I);
    tapped_down = InputState();
    // Two keys may mean one thing: either one held or tapped counts.
    for (const OneShotKey &key : ONE_SHOT_KEYS) in.*key.field = false;
    for (int i = 0; i < ONE_SHOT_COUNT; i++) {
        const OneShotKey &key = ONE_SHOT_KEYS[i];
        in.*key.field |= held(keys, key.keycode) || key_tapped[i];
        tapped_down.*key.field |= key_tapped[i];
        key_tapped[i] = false;
    }
    // The state is the truth between events: a Ctrl let go while the
    // window was away sends no event up.
    ctrl_keys_down =
        held(keys, ALLEGRO_KEY_LCTRL) + held(keys, ALLEGRO_KEY_RCTRL);
    read_editor_keys(keys);
    read_pad();
    in.direction_pressed = DIR_NONE;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        if (in.arrow[d] && !was_down[d]) in.direction_pressed = d;
    in.leave = in.leave || quit_requested();
}

// What came down at this poll, from what is held now and what was held at
// the last one; a key let go and pressed again between the two counts too.
// The left button is read one poll late, as everything the mouse does:
// mouse_owned says it has been held since a press in this screen.
void work_out_presses()
{
    const InputState &in = game.input;
    InputState &p = game.pressed;
    for (bool InputState::*field : PRESS_FIELDS)
        p.*field = in.*field && (!(last_down.*field) || tapped_down.*field);
    for (bool InputState::*field : MOVES_PRESS_FIELDS)
        p.*field = in.*field && (!(last_down.*field) || tapped_down.*field);
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        p.arrow[d] = in.arrow[d] && !last_down.arrow[d];
    p.direction_pressed = in.direction_pressed;
    for (const EditorKey &key : EDITOR_KEYS)
        p.*key.field = in.*key.field &&
                       (!(last_down.*key.field) || tapped_down.*key.field);
    for (int t = 0; t < 6; t++)
        p.tool_key[t] = in.tool_key[t] &&
                        (!last_down.tool_key[t] || tapped_down.tool_key[t]);
    p.typed = in.typed;
    last_down = in;
    tapped_down = InputState();
    int left = game.mouse_buttons & MOUSE_LEFT_ONLY;
    game.mouse_pressed = left && !last_mouse_left;
    game.mouse_owned = left && (game.mouse_owned || game.mouse_pressed);
    last_mouse_left = left;
}

// The state first, then the queue: a press the state already holds is
// in the queue by then, and one that comes after the state was taken is
// counted at this poll, never twice.
void poll_input()
{
    al_get_keyboard_state(&game.keyboard);
    take_queued_events();
    follow_display();
    read_input(game.keyboard);
}

// The keys, the pad and the mouse at once, and what was pressed for the
// screen in front. F11 switches once per press, wherever it is pressed.
void poll_devices()
{
    poll_input();
    poll_mouse();
    work_out_presses();
    if (game.pressed.full_screen) toggle_full_screen();
}

// ---------------------------------------------------------------------------
// The mouse and its hot zones
// ---------------------------------------------------------------------------

// Hot zones, inclusive bounds in game pixels.
struct HotZone {
    int code;
    int left, right, top, bottom;
};

// A button's zone is exactly its body as drawn in the strip.
static constexpr HotZone place_button_zone(int code, int button)
{
    const SheetRegion &b = SHEET_BUTTONS[button];
    return {code, place_strip_x(b.x), place_strip_x(b.x + b.w - 1),
            place_strip_y(b.y), place_strip_y(b.y + b.h - 1)};
}

static const HotZone BUTTON_ZONES[] = {
    place_button_zone(ZONE_INFO, SHEET_BUTTON_INFO),
    place_button_zone(ZONE_RESTART, SHEET_BUTTON_REPLAY),
    place_button_zone(ZONE_MENU, SHEET_BUTTON_MENU),
    {ZONE_BACK, BACK_ZONE_LEFT, BACK_ZONE_RIGHT, BACK_ZONE_TOP,
     BACK_ZONE_BOTTOM},
    {ZONE_COLLECTIONS, BACK_ZONE_LEFT, BACK_ZONE_RIGHT,
     BACK_ZONE_TOP + LEVEL_SELECT_BUTTON_STEP,
     BACK_ZONE_BOTTOM + LEVEL_SELECT_BUTTON_STEP},
    {ZONE_PAGE_BACK, PAGE_BACK_X - PAGE_ARROW_HALF_WIDTH,
     PAGE_BACK_X + PAGE_ARROW_HALF_WIDTH, PAGE_ROW_Y,
     PAGE_ROW_Y + PAGE_ARROW_HEIGHT},
    {ZONE_PAGE_ON, PAGE_ON_X - PAGE_ARROW_HALF_WIDTH,
     PAGE_ON_X + PAGE_ARROW_HALF_WIDTH, PAGE_ROW_Y,
     PAGE_ROW_Y + PAGE_ARROW_HEIGHT},
};

static_assert(LEVEL_GRID_COLUMNS * LEVEL_GRID_ROWS == LEVEL_SELECT_CELLS);
static const int CELL_ZONE_LEFT = LEVEL_GRID_LEFT + LEVEL_CELL_ZONE_INSET;
static const int CELL_ZONE_TOP = LEVEL_GRID_TOP + LEVEL_CELL_ZONE_INSET;
static const int CELL_ZONE_WIDTH =
    SHEET_LEVEL_ICON_BASE.w - LEVEL_CELL_ZONE_INSET;
static const int CELL_ZONE_HEIGHT = SHEET_LEVEL_ICON_BASE.h -
                                    LEVEL_CELL_ZONE_INSET -
                                    LEVEL_CELL_ZONE_BOTTOM_TRIM;

int find_hot_zone(int x, int y)
{
    for (const HotZone &z : BUTTON_ZONES)
        if (x >= z.left && x <= z.right && y >= z.top && y <= z.bottom)
            return z.code;
    for (int r = 0; r < LEVEL_GRID_ROWS; r++) {
        for (int c = 0; c < LEVEL_GRID_COLUMNS; c++) {
            int left = CELL_ZONE_LEFT + LEVEL_GRID_PITCH_X * c;
            int top = CELL_ZONE_TOP + LEVEL_GRID_PITCH_Y * r;
            if (x >= left && x < left + CELL_ZONE_WIDTH && y >= top &&
                y < top + CELL_ZONE_HEIGHT)
                return LEVEL_GRID_COLUMNS * r + c + 1;
        }
    }
    return ZONE_NONE;
}

// The row of the list of collections under a pixel, counted from the top
// row on screen; a row takes in the 3 pixels above its text.
int find_collection_row(int x, int y)
{
    if (x < COLLECTION_ROW_LEFT || x > COLLECTION_ROW_RIGHT ||
        y < COLLECTION_ROWS_TOP - 3)
        return -1;
    int row = (y - COLLECTION_ROWS_TOP + 3) / COLLECTION_ROW_PITCH;
    return row < COLLECTION_LIST_ROWS ? row : -1;
}

bool is_on_collection_back(int x, int y)
{
    return x >= COLLECTION_BACK_LEFT && x <= COLLECTION_BACK_RIGHT &&
           y >= COLLECTION_BACK_TOP && y <= COLLECTION_BACK_BOTTOM;
}

// Everything that acts on the mouse acts on the poll before the latest,
// in the game's 1020 x 710 pixels whatever the window's size. A left
// press that was over by the time of this poll is taken as the button
// down, where it was pressed.
void read_mouse(const ALLEGRO_MOUSE_STATE &polled)
{
    game.hot_zone = ZONE_NONE;
    game.mouse_x = window_to_game_x(game.mouse.x);
    game.mouse_y = window_to_game_y(game.mouse.y);
    game.mouse_buttons = game.mouse.buttons;
    game.mouse = polled;
    if (press_waiting && !(polled.buttons & MOUSE_LEFT_ONLY)) {
        game.mouse.buttons |= MOUSE_LEFT_ONLY;
        game.mouse.x = press_x;
        game.mouse.y = press_y;
    }
    press_waiting = false;
    if (right_press_waiting && !(polled.buttons & MOUSE_RIGHT))
        game.mouse.buttons |= MOUSE_RIGHT;
    right_press_waiting = false;
    game.hot_zone = find_hot_zone(game.mouse_x, game.mouse_y);
    // The right button takes a move back, as BackSpace does.
    if (game.mouse_buttons & MOUSE_RIGHT) game.input.undo = true;
    // A click of the wheel is a press of + or -, however many came.
    if (wheel_turned > 0) game.input.zoom_in = tapped_down.zoom_in = true;
    if (wheel_turned < 0) game.input.zoom_out = tapped_down.zoom_out = true;
    wheel_turned = 0;
}

void poll_mouse()
{
    ALLEGRO_MOUSE_STATE polled;
    al_get_mouse_state(&polled);
    take_queued_events();
    read_mouse(polled);
}
