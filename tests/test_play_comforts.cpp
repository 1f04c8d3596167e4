// The bar's counters, redo (after undo and after a restart) and walking
// by mouse, all driven through the input record and the loop's frame.
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Ball (2,2), floor, block (4,2), target, floor; a free row under it.
const std::vector<std::string> LEVEL = {"", "04444444", "04625324", "04222224",
                                        "04444444"};

struct ComfortsTest : testing::Test {
    ScratchFolder folder;
    void SetUp() override
    {
        release_all_keys();
        reset_move_state();
        game.muted = 1;
        write_file("mapy.txt", make_record(LEVEL));
        game.current_level = 1;
        load_level();
    }
    void TearDown() override
    {
        release_all_keys();
        reset_move_state();
    }
};

// One frame with a key held, then released.
void press(bool InputState::*key)
{
    release_all_keys();
    game.input.*key = true;
    run_frame();
    release_all_keys();
}

void run_frames(int count)
{
    for (int i = 0; i < count; i++) run_frame();
}

int arrow_for(char letter)
{
    return letter == 'R'   ? DIR_RIGHT
           : letter == 'L' ? DIR_LEFT
           : letter == 'U' ? DIR_UP
                           : DIR_DOWN;
}

// R L U D: an arrow held until the ball rests; b BackSpace, s Space, r R
// for one frame each; n the level loaded again as a new level is.
void play(const std::string &keys)
{
    for (char k : keys) {
        if (k == 'b')
            press(&InputState::undo);
        else if (k == 's')
            press(&InputState::redo);
        else if (k == 'r')
            press(&InputState::restart);
        else if (k == 'n') {
            load_level();
            clear_history();
        } else {
            release_all_keys();
            hold_arrow(arrow_for(k));
            run_move();
            release_all_keys();
        }
    }
}

// A press of the left button over the middle of board cell (c, r), one
// frame long.
void click_cell(int column, int row)
{
    game.mouse_x = column * CELL_SIZE - game.board_offset_x + CELL_SIZE / 2;
    game.mouse_y = row * CELL_SIZE - game.board_offset_y + CELL_SIZE / 2;
    game.mouse_buttons = MOUSE_LEFT_ONLY;
    run_frame();
    game.mouse_buttons = 0;
}

} // namespace

TEST_F(ComfortsTest, CountersFollowUndoRedoAndRestart)
{
    struct Case {
        const char *keys;
        const char *history;
        int moves, pushes;
        std::vector<std::string> rows; // board rows 2 and 3
    } cases[] = {
        {"", "", 0, 0, {"#@ $. #", "#     #"}},
        {"RR", "PP", 2, 1, {"#  @* #", "#     #"}},
        {"RRb", "P", 1, 0, {"# @$. #", "#     #"}},
        {"RRbs", "PP", 2, 1, {"#  @* #", "#     #"}},
        {"RRbbss", "PP", 2, 1, {"#  @* #", "#     #"}},
        {"RRbbsss", "PP", 2, 1, {"#  @* #", "#     #"}},
        {"RRbbDs", "D", 1, 0, {"#  $. #", "#@    #"}},
        {"RRDr", "", 0, 0, {"#@ $. #", "#     #"}},
        {"RRDrs", "P", 1, 0, {"# @$. #", "#     #"}},
        {"RRDrsss", "PPD", 3, 1, {"#   * #", "#  @  #"}},
        {"RRDbbrsss", "PPD", 3, 1, {"#   * #", "#  @  #"}},
        {"RRbrss", "PP", 2, 1, {"#  @* #", "#     #"}},
        {"RRbbns", "", 0, 0, {"#@ $. #", "#     #"}},
    };
    for (const Case &c : cases) {
        SetUp();
        play(c.keys);
        EXPECT_EQ(move_history(), c.history) << c.keys;
        EXPECT_EQ(count_moves(), c.moves) << c.keys;
        EXPECT_EQ(count_pushes(), c.pushes) << c.keys;
        EXPECT_EQ(board_picture(1, 2, 7, 2), c.rows) << c.keys;
        EXPECT_EQ(game.play.frame, 0) << c.keys;
    }
}

// Space rests as BackSpace does, and only when it put a move back.
TEST_F(ComfortsTest, RedoTakesTheUndoRest)
{
    play("Rb");
    press(&InputState::redo);
    EXPECT_TRUE(game.play.took_back);
    press(&InputState::redo);
    EXPECT_FALSE(game.play.took_back);
}

TEST_F(ComfortsTest, ClickWalksAShortestPathOrPushesOrDoesNothing)
{
    struct Case {
        const char *name;
        std::vector<std::string> board;
        int top;
        int column, row; // the cell clicked
        const char *history, *pushes;
    } cases[] = {
        {"round a corner",
         {"######", "#@   #", "#### #", "#  . #", "######"},
         1,
         4,
         4,
         "PPPDDL",
         "------"},
        {"the shorter of two ways",
         {"#######", "#@    #", "# ### #", "#     #", "#######"},
         1,
         2,
         4,
         "DD",
         "--"},
        {"a block in the way is not pushed",
         {"#####", "#@$ #", "#####"},
         1,
         4,
         2,
         "",
         ""},
        {"a block next to the ball is pushed",
         {"#####", "#@$ #", "#####"},
         1,
         3,
         2,
         "P",
         "P"},
        {"a block against a wall stays",
         {"####", "#@$#", "####"},
         1,
         3,
         2,
         "",
         ""},
        {"a block one cell off stays",
         {"######", "#@ $ #", "######"},
         1,
         4,
         2,
         "",
         ""},
        {"a wall", {"####", "#@ #", "####"}, 1, 4, 2, "", ""},
        {"open ground is not a goal",
         {"#####", "#@ -#", "#####"},
         1,
         4,
         2,
         "",
         ""},
        {"the ball's own cell", {"####", "#@ #", "####"}, 1, 2, 2, "", ""},
        {"the bar's row", {"#@  #", "#####"}, 0, 3, 0, "", ""},
    };
    for (const Case &c : cases) {
        SetUp();
        set_board(c.board, 1, c.top);
        click_cell(c.column, c.row);
        run_frames(1000);
        EXPECT_EQ(move_history(), c.history) << c.name;
        EXPECT_EQ(push_history(), c.pushes) << c.name;
        EXPECT_EQ(count_moves(), (int)std::string(c.history).size()) << c.name;
        EXPECT_EQ(game.play.frame, 0) << c.name;
    }
}

TEST(WalkPath, ShortestOrNone)
{
    set_board({"#######", "#@ $  #", "# ## .#", "#     #", "#######"});
    struct {
        int column, row, length;
    } cases[] = {
        {6, 3, 7},  {6, 2, 8},  {3, 2, 1},  {2, 4, 2},
        {4, 2, -1}, {4, 3, -1}, {7, 2, -1}, {2, 2, 0},
    };
    for (auto &c : cases) {
        std::vector<int> path = find_walk_path(2, 2, c.column, c.row);
        int length = c.length > 0 ? c.length : 0;
        EXPECT_EQ((int)path.size(), length) << c.column << ", " << c.row;
        // The steps lead where they should, over cells free to walk.
        int column = 2, row = 2;
        for (int d : path) {
            column += DIRECTION_COLUMN_STEP[d];
            row += DIRECTION_ROW_STEP[d];
            EXPECT_LE(terrain_at(column, row), TERRAIN_TARGET);
            EXPECT_EQ(object_at(column, row), OBJECT_NONE);
        }
        if (c.length > 0) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
    }
}

// The press acts, never the held button: after the push is taken back
// with the button still down, nothing is pushed again until a new press.
TEST_F(ComfortsTest, HeldButtonPushesOnce)
{
    game.mouse_x = 4 * CELL_SIZE - game.board_offset_x + CELL_SIZE / 2;
    game.mouse_y = 2 * CELL_SIZE - game.board_offset_y + CELL_SIZE / 2;
    play("R");
    game.mouse_buttons = MOUSE_LEFT_ONLY;
    run_frames(200);
    EXPECT_EQ(push_history(), "-P");
    game.input.undo = true;
    run_frame();
    game.input.undo = false;
    run_frames(200);
    EXPECT_EQ(push_history(), "-");
    game.mouse_buttons = 0;
    run_frame();
    game.mouse_buttons = MOUSE_LEFT_ONLY;
    run_frames(200);
    EXPECT_EQ(push_history(), "-P");
}

// Each of these, in the middle of a walk's first move, lets that move end
// and then stops the walk.
TEST_F(ComfortsTest, KeysAndClicksStopAWalk)
{
    struct Case {
        const char *name;
        bool InputState::*key; // null: a second click
        const char *history;
    } cases[] = {
        {"an arrow", nullptr, "P"},
        {"BackSpace", &InputState::undo, "P"},
        {"Space", &InputState::redo, "P"},
        {"R", &InputState::restart, ""},
        {"another click", nullptr, "P"},
    };
    for (const Case &c : cases) {
        SetUp();
        click_cell(6, 3); // right, down, three right
        run_frames(10);
        ASSERT_GT(game.play.frame, 0) << c.name;
        if (c.key) {
            press(c.key);
        } else if (std::string(c.name) == "an arrow") {
            hold_arrow(DIR_UP);
            run_frame();
            release_all_keys();
        } else {
            click_cell(6, 3);
        }
        run_frames(1000);
        EXPECT_EQ(move_history(), c.history) << c.name;
    }
}

// BackSpace held for a few frames, as a tap of a tenth of a second is,
// takes one move back; held past the repeat delay it goes on. Space the
// same for redo.
TEST_F(ComfortsTest, ATapUndoesOneMoveAndAHoldRepeats)
{
    for (bool InputState::*key : {&InputState::undo, &InputState::redo}) {
        SetUp();
        play("RRR");
        if (key == &InputState::redo) play("bbb");
        size_t before = game.play.history.size();
        game.input.*key = true;
        run_frames(5);
        EXPECT_EQ(game.play.history.size(),
                  key == &InputState::undo ? before - 1 : before + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        run_frame();
        EXPECT_EQ(game.play.history.size(),
                  key == &InputState::undo ? before - 2 : before + 2)
            << "held past the delay, it repeats";
        release_all_keys();
    }
}
