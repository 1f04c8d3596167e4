// The screens' updates as tables: what is held, pressed and clicked goes
// in, the request to the loop comes out. And the one fault the single
// loop was made for: a level picked with the mouse is not walked on.
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Level 1 of a file of five: ball (2,2), a block, a target.
const std::vector<std::string> LEVEL = {"", "04444444", "04625324", "04222224",
                                        "04444444"};

struct ScreensTest : testing::Test {
    ScratchFolder folder;
    void SetUp() override
    {
        release_all_keys();
        reset_move_state();
        game.muted = 1;
        std::string record = make_record(LEVEL);
        write_file("mapy.txt", record + record + record + record + record);
        play_own_levels();
        count_levels();
        game.unlocked_level = 3;
        game.current_level = 1;
        load_level();
        game.mouse_x = game.mouse_y = 0;
        game.hot_zone = ZONE_NONE;
        drop_presses();
    }
    void TearDown() override
    {
        release_all_keys();
        reset_move_state();
    }
};

// The pointer at a game pixel, the left button down or up, as a poll one
// frame late gives them to the screens.
void point_at(int x, int y, bool down)
{
    game.mouse_x = x;
    game.mouse_y = y;
    game.mouse_buttons = down ? MOUSE_LEFT_ONLY : 0;
    game.hot_zone = find_hot_zone(x, y);
    work_out_presses();
}

// The middle of the level select's cell n (1-based).
int cell_x(int n)
{
    return LEVEL_GRID_LEFT + LEVEL_GRID_PITCH_X * ((n - 1) % 10) + 20;
}
int cell_y(int n)
{
    return LEVEL_GRID_TOP + LEVEL_GRID_PITCH_Y * ((n - 1) / 10) + 12;
}

} // namespace

// A click on level 2's cell enters level 2; play then comes to the front
// with the button still held, and the ball stays at the level's start
// however long the button is held, and after it comes up.
TEST_F(ScreensTest, LevelPickedByMouseIsNotWalkedOn)
{
    open_level_select();
    Request r = update_level_select();
    ASSERT_EQ(r.kind, REQUEST_PREVIEW_LEVEL);
    EXPECT_EQ(r.level, 1);
    point_at(cell_x(2), cell_y(2), false);
    r = update_level_select();
    ASSERT_EQ(r.kind, REQUEST_PREVIEW_LEVEL) << "the pointer lights level 2";
    EXPECT_EQ(r.level, 2);
    point_at(cell_x(2), cell_y(2), true);
    r = update_level_select();
    ASSERT_EQ(r.kind, REQUEST_ENTER_LEVEL);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.how, ENTER_PLAY);

    // What the loop does: the level is entered, play is in front.
    enter_level(r.level, r.how);
    drop_presses();
    int column = game.play.ball_column, row = game.play.ball_row;
    for (int i = 0; i < 200; i++) {
        point_at(cell_x(2), cell_y(2), i < 100);
        update_play();
    }
    EXPECT_EQ(move_history(), "");
    EXPECT_EQ(game.play.ball_column, column);
    EXPECT_EQ(game.play.ball_row, row);
}

// The menu's lines by their keys, by the d-pad and Enter, and by a click.
TEST_F(ScreensTest, MenuAnswersKeysLightsAndClicks)
{
    const int line_x = game.board_offset_x + 480;
    struct Case {
        const char *name;
        bool InputState::*key; // pressed this frame, or null
        int downs;             // Down presses before it
        int click_y;           // a click on a line, or 0
        RequestKind kind;
        GameScreen screen;
    } cases[] = {
        {"W", &InputState::pick_level, 0, 0, REQUEST_REPLACE,
         SCREEN_LEVEL_SELECT},
        {"X", &InputState::new_game, 0, 0, REQUEST_NEW_GAME, SCREEN_PLAY},
        {"Enter with nothing lit", &InputState::enter, 0, 0, REQUEST_CLOSE,
         SCREEN_PLAY},
        {"Esc", &InputState::leave, 0, 0, REQUEST_QUIT, SCREEN_PLAY},
        {"F1", &InputState::help, 0, 0, REQUEST_OPEN, SCREEN_KEYS},
        {"Down, Enter: the first line", &InputState::enter, 1, 0,
         REQUEST_REPLACE, SCREEN_LEVEL_SELECT},
        {"Down twice, Enter", &InputState::enter, 2, 0, REQUEST_NEW_GAME,
         SCREEN_PLAY},
        {"a click on [X]", nullptr, 0, 362, REQUEST_NEW_GAME, SCREEN_PLAY},
        {"a click on [Enter]", nullptr, 0, 382, REQUEST_CLOSE, SCREEN_PLAY},
        {"a click beside the box", nullptr, 0, 600, REQUEST_NONE,
         SCREEN_PLAY},
        {"nothing", nullptr, 0, 0, REQUEST_NONE, SCREEN_PLAY},
    };
    for (const Case &c : cases) {
        open_menu();
        point_at(0, 0, false);
        for (int i = 0; i < c.downs; i++) {
            game.pressed = InputState();
            game.pressed.direction_pressed = DIR_DOWN;
            update_menu();
        }
        game.pressed = InputState();
        game.input = InputState();
        if (c.key) game.pressed.*c.key = true;
        if (c.key == &InputState::leave) game.input.leave = true;
        if (c.click_y) {
            point_at(line_x, c.click_y, false);
            update_menu();
            point_at(line_x, c.click_y, true);
        }
        Request r = update_menu();
        EXPECT_EQ(r.kind, c.kind) << c.name;
        if (r.kind == REQUEST_OPEN || r.kind == REQUEST_REPLACE) {
            EXPECT_EQ(r.screen, c.screen) << c.name;
        }
        game.input = InputState();
    }
}

// The level-complete box, once it takes answers: Enter or a click goes on,
// Esc ends the game, anything else waits.
TEST_F(ScreensTest, LevelCompleteBoxTakesEnterAClickOrEsc)
{
    struct Case {
        const char *name;
        bool enter, click, esc_held;
        RequestKind kind;
    } cases[] = {
        {"Enter", true, false, false, REQUEST_NEXT_LEVEL},
        {"a click", false, true, false, REQUEST_NEXT_LEVEL},
        {"Esc", false, false, true, REQUEST_QUIT},
        {"nothing", false, false, false, REQUEST_NONE},
    };
    for (const Case &c : cases) {
        point_at(500, 300, false);
        game.pressed = InputState();
        game.pressed.enter = c.enter;
        game.input.leave = c.esc_held;
        if (c.click) point_at(500, 300, true);
        EXPECT_EQ(update_level_complete().kind, c.kind) << c.name;
        game.input = InputState();
    }
}
