// Input between polls: a one-shot key tapped, or the left button clicked,
// and let go again before the next poll counts as down at one poll, once;
// keys read as held ignore such taps.
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ALLEGRO_EVENT key_press(int keycode)
{
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = keycode;
    return event;
}

ALLEGRO_EVENT key_release(int keycode)
{
    ALLEGRO_EVENT event = key_press(keycode);
    event.type = ALLEGRO_EVENT_KEY_UP;
    return event;
}

ALLEGRO_EVENT button_press(int button, int x, int y)
{
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
    event.mouse.button = button;
    event.mouse.x = x;
    event.mouse.y = y;
    return event;
}

ALLEGRO_MOUSE_STATE pointer(int x, int y, int buttons)
{
    ALLEGRO_MOUSE_STATE state{};
    state.x = x;
    state.y = y;
    state.buttons = buttons;
    return state;
}

} // namespace

TEST(Input, KeyTappedBetweenPollsActsAtOnePoll)
{
    const ALLEGRO_KEYBOARD_STATE nothing_held{};
    struct {
        const char *name;
        int keycode;
        bool InputState::*field;
        bool counts;
    } cases[] = {
        {"R", ALLEGRO_KEY_R, &InputState::restart, true},
        {"S", ALLEGRO_KEY_S, &InputState::speed, true},
        {"M", ALLEGRO_KEY_M, &InputState::sound, true},
        {"Enter", ALLEGRO_KEY_ENTER, &InputState::enter, true},
        {"Esc", ALLEGRO_KEY_ESCAPE, &InputState::leave, true},
        {"W", ALLEGRO_KEY_W, &InputState::pick_level, true},
        {"X", ALLEGRO_KEY_X, &InputState::new_game, true},
        {"Space", ALLEGRO_KEY_SPACE, &InputState::redo, true},
        {"H", ALLEGRO_KEY_H, &InputState::hint, true},
        {"F11", ALLEGRO_KEY_F11, &InputState::full_screen, true},
        {"BackSpace", ALLEGRO_KEY_BACKSPACE, &InputState::undo, true},
        {"F1", ALLEGRO_KEY_F1, &InputState::help, true},
        {"F5", ALLEGRO_KEY_F5, &InputState::keep_position, true},
        {"F9", ALLEGRO_KEY_F9, &InputState::restore_position, true},
        {"O", ALLEGRO_KEY_O, &InputState::replay, true},
        // Two keys of one meaning: either one counts.
        {"+ (the = key)", ALLEGRO_KEY_EQUALS, &InputState::zoom_in, true},
        {"keypad +", ALLEGRO_KEY_PAD_PLUS, &InputState::zoom_in, true},
        {"-", ALLEGRO_KEY_MINUS, &InputState::zoom_out, true},
        {"keypad -", ALLEGRO_KEY_PAD_MINUS, &InputState::zoom_out, true},
        {"I is read held", ALLEGRO_KEY_I, &InputState::info, false},
    };
    for (const auto &c : cases) {
        note_input_event(key_press(c.keycode));
        read_input(nothing_held);
        EXPECT_EQ(game.input.*c.field, c.counts) << c.name;
        read_input(nothing_held);
        EXPECT_FALSE(game.input.*c.field) << c.name << ": once only";
    }
    note_input_event(key_press(ALLEGRO_KEY_RIGHT));
    read_input(nothing_held);
    EXPECT_FALSE(game.input.arrow[DIR_RIGHT])
        << "an arrow moves only while held";
    note_input_event(key_press(ALLEGRO_KEY_R));
    drop_presses();
    read_input(nothing_held);
    EXPECT_FALSE(game.input.restart) << "another screen in front drops the tap";
}

// A quick Ctrl+V, both keys up again by the next poll, pastes once; V
// without Ctrl, or after Ctrl came up, does not. Ctrl+C copies the same
// way.
TEST(Input, CtrlVAndCtrlCTappedBetweenPollsActOnce)
{
    const ALLEGRO_KEYBOARD_STATE nothing_held{};
    const struct {
        const char *name;
        std::vector<ALLEGRO_EVENT> events;
        bool pastes;
        bool copies = false;
    } cases[] = {
        {"Ctrl+V",
         {key_press(ALLEGRO_KEY_LCTRL), key_press(ALLEGRO_KEY_V),
          key_release(ALLEGRO_KEY_V), key_release(ALLEGRO_KEY_LCTRL)},
         true},
        {"right Ctrl",
         {key_press(ALLEGRO_KEY_RCTRL), key_press(ALLEGRO_KEY_V)},
         true},
        {"V alone", {key_press(ALLEGRO_KEY_V)}, false},
        {"V after Ctrl",
         {key_press(ALLEGRO_KEY_LCTRL), key_release(ALLEGRO_KEY_LCTRL),
          key_press(ALLEGRO_KEY_V)},
         false},
        {"Ctrl+C",
         {key_press(ALLEGRO_KEY_LCTRL), key_press(ALLEGRO_KEY_C),
          key_release(ALLEGRO_KEY_C), key_release(ALLEGRO_KEY_LCTRL)},
         false,
         true},
        {"C alone", {key_press(ALLEGRO_KEY_C)}, false, false},
    };
    for (const auto &c : cases) {
        for (const ALLEGRO_EVENT &event : c.events) note_input_event(event);
        read_input(nothing_held);
        EXPECT_EQ(game.input.paste, c.pastes) << c.name;
        EXPECT_EQ(game.input.copy, c.copies) << c.name;
        read_input(nothing_held);
        EXPECT_FALSE(game.input.paste) << c.name << ": once only";
        EXPECT_FALSE(game.input.copy) << c.name << ": once only";
    }
}

// The mouse fields lag one poll behind the mouse; the click shows in them
// one poll long, where it was pressed.
TEST(Input, QuickClickCountsAsOnePollWithTheButtonDown)
{
    const int menu_x = place_strip_x(SHEET_BUTTONS[SHEET_BUTTON_MENU].x) + 5;
    const ALLEGRO_MOUSE_STATE away = pointer(100, 300, 0);
    read_mouse(away);
    read_mouse(away);

    note_input_event(button_press(1, menu_x, 15));
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons, 0);
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons, MOUSE_LEFT_ONLY);
    EXPECT_EQ(game.mouse_x, menu_x);
    EXPECT_EQ(game.hot_zone, ZONE_MENU);
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons, 0) << "once only";
    EXPECT_EQ(game.hot_zone, ZONE_NONE);

    // A press the poll finds still down is that poll's, not one more.
    const ALLEGRO_MOUSE_STATE held = pointer(100, 300, MOUSE_LEFT_ONLY);
    note_input_event(button_press(1, 100, 300));
    read_mouse(held);
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons, MOUSE_LEFT_ONLY);
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons, 0);

    // A turn of the wheel is a press of + (away) or - (back), once however
    // many clicks came; a turn while another screen came up is dropped.
    struct {
        int dz;
        bool in, out;
    } turns[] = {{1, true, false}, {3, true, false}, {-2, false, true}};
    for (const auto &turn : turns) {
        ALLEGRO_EVENT wheel{};
        wheel.type = ALLEGRO_EVENT_MOUSE_AXES;
        wheel.mouse.dz = turn.dz;
        note_input_event(wheel);
        game.input.zoom_in = game.input.zoom_out = false;
        read_mouse(away);
        EXPECT_EQ(game.input.zoom_in, turn.in) << turn.dz;
        EXPECT_EQ(game.input.zoom_out, turn.out) << turn.dz;
        game.input.zoom_in = game.input.zoom_out = false;
        read_mouse(away);
        EXPECT_FALSE(game.input.zoom_in || game.input.zoom_out) << turn.dz;
    }
    ALLEGRO_EVENT wheel{};
    wheel.type = ALLEGRO_EVENT_MOUSE_AXES;
    wheel.mouse.dz = 1;
    note_input_event(wheel);
    drop_presses();
    read_mouse(away);
    EXPECT_FALSE(game.input.zoom_in);

    // The right button never clicks, but takes a move back; a dropped
    // press never arrives.
    game.input.undo = false;
    note_input_event(button_press(2, menu_x, 15));
    read_mouse(away);
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons & MOUSE_LEFT_ONLY, 0);
    EXPECT_TRUE(game.input.undo);
    game.input.undo = false;
    read_mouse(away);
    note_input_event(button_press(1, menu_x, 15));
    drop_presses();
    read_mouse(away);
    read_mouse(away);
    EXPECT_EQ(game.mouse_buttons, 0);
}

// A press belongs to the screen in front when it went down. A button or a
// key held while another screen comes to the front stays held there, but
// is no press until it comes up and goes down again.
TEST(Input, PressesStayWithTheirScreenAndHeldStateCarriesOver)
{
    const ALLEGRO_KEYBOARD_STATE nothing_held{};
    const ALLEGRO_MOUSE_STATE down = pointer(300, 300, MOUSE_LEFT_ONLY);
    const ALLEGRO_MOUSE_STATE up = pointer(300, 300, 0);
    auto poll = [&](const ALLEGRO_MOUSE_STATE &mouse) {
        read_input(nothing_held);
        read_mouse(mouse);
        work_out_presses();
    };
    poll(up);
    poll(up);
    poll(down);
    poll(down);
    ASSERT_TRUE(game.mouse_pressed) << "a click, one poll late";
    drop_presses(); // the click picked a level: play comes to the front
    poll(down);
    EXPECT_FALSE(game.mouse_pressed) << "the pick is no click on the board";
    EXPECT_FALSE(game.mouse_owned);
    EXPECT_EQ(game.mouse_buttons, MOUSE_LEFT_ONLY) << "still held";
    poll(up);
    poll(up);
    poll(down);
    poll(down);
    EXPECT_TRUE(game.mouse_pressed) << "a new press is the board's";
    EXPECT_TRUE(game.mouse_owned);

    // Esc pressed on one screen is that screen's; held into the next it
    // is still held, so the game still ends, but it presses nothing there.
    game.input = InputState();
    work_out_presses();
    game.input.leave = true;
    work_out_presses();
    ASSERT_TRUE(game.pressed.leave);
    drop_presses();
    work_out_presses();
    EXPECT_FALSE(game.pressed.leave);
    EXPECT_TRUE(game.input.leave);
    game.input = InputState();
    poll(up);
    poll(up);
}

// The editor's letters and its Ctrl keys never stand for each other: a
// quick Ctrl+C copies and does not check, C checks and does not copy; a
// typed character reaches the one-line field, one typed with Ctrl does
// not.
TEST(Input, EditorKeysWithAndWithoutCtrl)
{
    const ALLEGRO_KEYBOARD_STATE nothing_held{};
    ALLEGRO_EVENT typed{};
    typed.type = ALLEGRO_EVENT_KEY_CHAR;
    typed.keyboard.keycode = ALLEGRO_KEY_O;
    typed.keyboard.unichar = 0x00F3; // ó
    ALLEGRO_EVENT typed_with_ctrl = typed;
    typed_with_ctrl.keyboard.modifiers = ALLEGRO_KEYMOD_CTRL;
    const struct {
        const char *name;
        std::vector<ALLEGRO_EVENT> events;
        bool copy, check, save;
        const char *text;
    } cases[] = {
        {"Ctrl+C",
         {key_press(ALLEGRO_KEY_LCTRL), key_press(ALLEGRO_KEY_C),
          key_release(ALLEGRO_KEY_C), key_release(ALLEGRO_KEY_LCTRL)},
         true,
         false,
         false,
         ""},
        {"C", {key_press(ALLEGRO_KEY_C)}, false, true, false, ""},
        {"Ctrl+S",
         {key_press(ALLEGRO_KEY_RCTRL), key_press(ALLEGRO_KEY_S)},
         false,
         false,
         true,
         ""},
        {"a letter typed", {typed}, false, false, false, "ó"},
        {"typed with Ctrl", {typed_with_ctrl}, false, false, false, ""},
    };
    for (const auto &c : cases) {
        drop_presses();
        for (const ALLEGRO_EVENT &event : c.events) note_input_event(event);
        read_input(nothing_held);
        work_out_presses();
        EXPECT_EQ(game.pressed.copy, c.copy) << c.name;
        EXPECT_EQ(game.pressed.check, c.check) << c.name;
        EXPECT_EQ(game.pressed.keep_level, c.save) << c.name;
        EXPECT_EQ(game.pressed.typed, c.text) << c.name;
        for (int key : {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_RCTRL})
            note_input_event(key_release(key));
    }
}
