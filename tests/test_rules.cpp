// Play rules on small boards: direction choice, pushes, sounds, landing,
// undo, restart and the grid's edge.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// Stand-ins for the two push sounds: the rules' choice is what is tested.
static std::string sounds_played;
// Each call appends its word and a space, so a push that ends against something reads "push
// blocked " in call order; RulesTest::SetUp empties the string before every case.
void play_push_sound()
{
    sounds_played += "push ";
}
void play_blocked_sound()
{
    sounds_played += "blocked ";
}

namespace {

// The fixture's SetUp is also called by hand at the top of each table case and random round,
// because gtest runs it only once per TEST_F, before the loop.
struct RulesTest : testing::Test {
    void SetUp() override
    {
        release_all_keys();
        reset_move_state();
        sounds_played.clear();
        // Sound stays on so the push and knock calls are seen; the muted test turns it off itself.
        game.muted = 0;
    }
};

// Releasing first makes the held set exactly the listed keys, whatever an earlier case left held.
void hold(std::initializer_list<int> keys)
{
    release_all_keys();
    for (int d : keys) hold_arrow(d);
}

} // namespace

TEST_F(RulesTest, KeyChoiceAndRefusals)
{
    struct Case {
        const char *name;
        std::vector<std::string> board;
        std::vector<int> keys;
        std::vector<std::string> after;
        std::string sounds;
    } cases[] = {
        {"right and down both free: down wins",
         {"#####", "#@  #", "#   #", "#####"},
         {DIR_RIGHT, DIR_DOWN},
         {"#####", "#   #", "#@  #", "#####"},
         ""},
        {"left blocked by wall: right still moves",
         {"#####", "#@  #", "#####"},
         {DIR_RIGHT, DIR_LEFT},
         {"#####", "# @ #", "#####"},
         ""},
        {"a refused push stops everything",
         {"######", "#$@  #", "######"},
         {DIR_RIGHT, DIR_LEFT},
         {"######", "#$@  #", "######"},
         ""},
        {"block against block cannot move",
         {"######", "#@$$ #", "######"},
         {DIR_RIGHT},
         {"######", "#@$$ #", "######"},
         ""},
        {"push with room behind: push sound only",
         {"######", "#@$  #", "######"},
         {DIR_RIGHT},
         {"######", "# @$ #", "######"},
         "push "},
        {"push that ends against a wall knocks",
         {"#####", "#@$ #", "#####"},
         {DIR_RIGHT},
         {"#####", "# @$#", "#####"},
         "push blocked "},
        {"push that ends against a block knocks",
         {"#######", "#@$ $ #", "#######"},
         {DIR_RIGHT},
         {"#######", "# @$$ #", "#######"},
         "push blocked "},
        {"blocks and ball cross ground and targets",
         {"######", "#@$.-#", "######"},
         {DIR_RIGHT},
         {"######", "# @*-#", "######"},
         "push "},
        {"push upward",
         {"###", "# #", "#$#", "#@#", "###"},
         {DIR_UP},
         {"###", "#$#", "#@#", "# #", "###"},
         "push blocked "},
    };
    for (const Case &c : cases) {
        // Without this reset, keys, move state and sounds from the previous case would leak into
        // the next one.
        SetUp();
        set_board(c.board);
        release_all_keys();
        // Keys are held in the table's order, and the first case checks that the order does not
        // decide the choice: with right listed before down and both free, the ball still goes
        // down.
        for (int d : c.keys) hold_arrow(d);
        // run_move plays one move to its end, so the picture and sounds below are those of the
        // board at rest.
        run_move();
        // set_board puts character i of string row r at cell (i+1, r+1), as object_at(3,2) for the
        // '$' of "#@$.#" shows, so board_picture(1,1,width,height) reads the same window back.
        EXPECT_EQ(board_picture(1, 1, c.after[0].size(), c.after.size()),
                  c.after)
            << c.name;
        EXPECT_EQ(sounds_played, c.sounds) << c.name;
        // The ball moves one pixel per frame over sixty frames, so at rest it sits 30 pixels into
        // a 60-pixel cell; for example x = 90 gives (90+30) % 60 = 0.
        EXPECT_EQ((ball_screen_x() + 30) % 60, 0) << c.name;
        EXPECT_EQ((ball_screen_y() + 30) % 60, 0) << c.name;
    }
}

TEST_F(RulesTest, MutedPushIsSilentButMovesTheSame)
{
    set_board({"#####", "#@$ #", "#####"});
    // Muting is expected to change only the sound calls, not the board.
    game.muted = 1;
    hold({DIR_RIGHT});
    run_move();
    EXPECT_EQ(sounds_played, "");
    EXPECT_EQ(board_picture(1, 1, 5, 3)[1], "# @$#");
}

TEST_F(RulesTest, PushCarriesTheBlockAndLandsItInTheSixtiethStep)
{
    set_board({"#####", "#@$.#", "#####"});
    hold({DIR_RIGHT});
    read_move_keys();
    EXPECT_TRUE(game.play.carrying);
    EXPECT_EQ(object_at(3, 2), OBJECT_NONE) << "lifted out of objects";
    int start_x = ball_screen_x();
    for (int step = 1; step <= 59; step++) {
        // The move is written to history only at frame 1, so it is recorded exactly once; the
        // histories checked after end_move come from this call.
        if (game.play.frame == 1) record_move();
        advance_move();
        ASSERT_EQ(ball_screen_x(), start_x + step);
        ASSERT_TRUE(game.play.carrying);
        // While the block is carried it is in neither the objects nor the on-target count.
        ASSERT_EQ(count_blocks_on_targets(), 0) << "not counted while carried";
    }
    advance_move();
    // Sixty advance_move calls in all: 59 in the loop plus this one.
    EXPECT_EQ(game.play.frame, 60);
    EXPECT_EQ(object_at(4, 2), OBJECT_BLOCK);
    EXPECT_EQ(count_blocks_on_targets(), 1);
    end_move();
    EXPECT_EQ(game.play.frame, 0);
    EXPECT_FALSE(game.play.carrying);
    EXPECT_EQ(game.play.ball_column, 3);
    // In these tests each move is one letter for its direction, 'P' for right and 'G' for up. The
    // push history holds the same letter for a push and '-' for a walk, so both strings keep the
    // same length.
    EXPECT_EQ(move_history(), "P");
    EXPECT_EQ(push_history(), "P");
}

TEST_F(RulesTest, UndoWalkAndPushBackToTheLoadedBoard)
{
    std::vector<std::string> start = {"######", "#    #", "# $  #", "#@ . #",
                                      "######"};
    set_board(start);
    auto loaded = board_picture(1, 1, 6, 5);
    hold({DIR_RIGHT});
    run_move(); // walk right
    hold({DIR_UP});
    run_move(); // push up
    EXPECT_EQ(move_history(), "PG");
    EXPECT_EQ(push_history(), "-G");
    undo_move();
    EXPECT_EQ(move_history(), "P");
    EXPECT_EQ(push_history(), "-");
    // Undoing the push puts the ball back where the push began and returns the block to its loaded
    // cell; the walk stays in history.
    EXPECT_EQ(board_picture(1, 1, 6, 5)[3], "# @. #");
    EXPECT_EQ(board_picture(1, 1, 6, 5)[2], "# $  #");
    undo_move();
    EXPECT_EQ(board_picture(1, 1, 6, 5), loaded);
    undo_move(); // empty history: nothing happens
    EXPECT_EQ(board_picture(1, 1, 6, 5), loaded);
}

// The fixed seed makes the 20 rounds of 40 random moves the same on every run.
TEST_F(RulesTest, RandomPlayThenUndoAllRestoresTheBoard)
{
    std::vector<std::string> start = {"########", "#  .   #", "# $$ . #",
                                      "#  @$  #", "# .    #", "########"};
    std::mt19937 random(7);
    for (int round = 0; round < 20; round++) {
        SetUp();
        set_board(start);
        auto loaded = board_picture(1, 1, 8, 6);
        for (int m = 0; m < 40; m++) {
            // DIR_RIGHT plus a value below DIRECTIONS relies on the direction codes being
            // consecutive from DIR_RIGHT.
            hold({DIR_RIGHT + (int)(random() % DIRECTIONS)});
            run_move();
            ASSERT_EQ(move_history().size(), push_history().size());
            // The start board holds three blocks, and no move or refused push may add or lose one.
            ASSERT_EQ(std::count(game.play.objects.begin(),
                                 game.play.objects.end(), OBJECT_BLOCK),
                      3);
        }
        while (!move_history().empty()) undo_move();
        EXPECT_EQ(board_picture(1, 1, 8, 6), loaded) << "round " << round;
    }
}

// The far corner (17,12) is the grid's last cell, so its right and lower neighbours lie outside
// the grid.
TEST_F(RulesTest, CellsBeyondTheGridAreWalls)
{
    // Nothing encloses the ball: it stands on the grid's corner cells.
    struct Case {
        int column, row, key;
    } cases[] = {
        {0, 0, DIR_LEFT},
        {0, 0, DIR_UP},
        {17, 12, DIR_RIGHT},
        {17, 12, DIR_DOWN},
    };
    for (const Case &c : cases) {
        SetUp();
        set_board({});
        game.play.ball_column = c.column;
        game.play.ball_row = c.row;
        hold({c.key});
        run_move();
        EXPECT_EQ(game.play.ball_column, c.column);
        EXPECT_EQ(game.play.ball_row, c.row);
    }
    // A block pushed to the edge stays inside and the ball cannot follow.
    SetUp();
    set_board({});
    game.play.ball_column = 15;
    game.play.ball_row = 5;
    // Pushed right, the block reaches column 17 and knocks, because the cell beyond it counts as a
    // wall.
    set_object_at(16, 5, OBJECT_BLOCK);
    hold({DIR_RIGHT});
    run_move();
    EXPECT_EQ(object_at(17, 5), OBJECT_BLOCK);
    EXPECT_EQ(sounds_played, "push blocked ");
    // Right is still held, but the block at the edge cannot move, so the ball stays at column 16.
    run_move();
    EXPECT_EQ(game.play.ball_column, 16);
}

// The board's size is only values of the record: on a board of 40 by 30
// the edge past column 39 is a wall, a push lands there, and a walk finds
// its way to the far corner.
TEST_F(RulesTest, ALargerBoardTakesTheSameRules)
{
    clear_board(40, 30);
    // clear_board gives the size only; the terrain is set to floor by hand so every cell can be
    // walked.
    for (int &t : game.play.terrain) t = TERRAIN_FLOOR;
    game.play.ball_column = 37;
    game.play.ball_row = 28;
    set_object_at(38, 28, OBJECT_BLOCK);
    hold({DIR_RIGHT});
    run_move();
    EXPECT_EQ(object_at(39, 28), OBJECT_BLOCK);
    EXPECT_EQ(sounds_played, "push blocked ");
    run_move();
    EXPECT_EQ(game.play.ball_column, 38) << "the edge holds the block";
    release_all_keys();
    // On open floor the path is as long as the distance from (38,28) to (0,0): 38 + 28 = 66 steps.
    EXPECT_EQ(find_walk_path(38, 28, 0, 0).size(), 38u + 28u);
    EXPECT_EQ(find_walk_path(38, 28, 39, 29).size(), 2u);
    EXPECT_TRUE(find_walk_path(38, 28, 40, 29).empty()) << "off the board";
    // Putting the usual size back keeps the larger board from reaching later tests in the same
    // process.
    clear_board(BOARD_COLUMNS, BOARD_ROWS);
}

TEST_F(RulesTest, RestartReloadsAndEmptiesHistory)
{
    ScratchFolder folder;
    std::string record;
    const char *rows[] = {"444444", "462532", "444444"};
    // The record has BOARD_ROWS lines of BOARD_COLUMNS cells, each one character followed by two
    // spaces, with CRLF line ends and a blank CRLF line after. The three given rows fill rows 1–3,
    // columns 1–6, and every other cell is '0'.
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLUMNS; c++) {
            record +=
                r >= 1 && r <= 3 && c >= 1 && c <= 6 ? rows[r - 1][c - 1] : '0';
            record += "  ";
        }
        record += "\r\n";
    }
    record += "\r\n";
    write_file("mapy.txt", record);
    game.current_level = 1;
    load_level();
    int start_column = game.play.ball_column;
    hold({DIR_RIGHT});
    run_move();
    run_move();
    EXPECT_EQ(move_history(), "PP");
    // The restart must bring back the ball's column and the block and clear the history left by
    // the two walks.
    restart_level();
    EXPECT_EQ(game.play.ball_column, start_column);
    EXPECT_EQ(object_at(4, 2), OBJECT_BLOCK);
    EXPECT_TRUE(move_history().empty());

    // Restart in the middle of a push: the move ends with the reload, and
    // the ball never leaves the cell grid afterwards.
    hold({DIR_RIGHT});
    run_move();
    read_move_keys();
    // After 25 of the 60 frames the block is in the carrier, off the board.
    for (int i = 0; i < 25; i++) advance_move();
    ASSERT_TRUE(game.play.carrying);
    restart_level();
    EXPECT_EQ(game.play.frame, 0);
    EXPECT_FALSE(game.play.carrying);
    release_all_keys();
    // With no keys held, sixty more frames must not finish the interrupted move or move the ball.
    for (int i = 0; i < 60; i++) advance_move();
    EXPECT_EQ(game.play.ball_column, start_column);
    // place_cell gives the resting screen x of a column, so this checks that the ball is drawn on
    // its cell as well as stored there.
    EXPECT_EQ(ball_screen_x(), place_cell(start_column, game.board_offset_x));
    EXPECT_EQ(object_at(4, 2), OBJECT_BLOCK);
    EXPECT_TRUE(move_history().empty());
    EXPECT_TRUE(push_history().empty());
}

// The loop's own key steps, driven through the input record: what each key
// does to an iteration at rest, after one walk to the right.
TEST_F(RulesTest, FrameKeysAtRest)
{
    struct Case {
        const char *name;
        // A pointer to one bool of InputState, so each case sets a different key through the same
        // code at 472.
        bool InputState::*key;
        bool continues;
        int speed_after, muted_after;
        const char *history_after;
    } cases[] = {
        {"BackSpace undoes the walk", &InputState::undo, true, 4, 0, ""},
        {"S steps speed 4 round to 1", &InputState::speed, true, 1, 0, "P"},
        {"M turns the sound off", &InputState::sound, true, 4, 1, "P"},
        {"Esc leaves", &InputState::leave, false, 4, 0, "P"},
    };
    for (const Case &c : cases) {
        SetUp();
        set_board({"#####", "#@  #", "#####"});
        game.speed_level = 4;
        hold({DIR_RIGHT});
        run_move();
        release_all_keys();
        game.input.*c.key = true;
        EXPECT_EQ(run_frame(), c.continues) << c.name;
        EXPECT_EQ(game.speed_level, c.speed_after) << c.name;
        EXPECT_EQ(game.muted, c.muted_after) << c.name;
        EXPECT_EQ(move_history(), c.history_after) << c.name;
        // took_back is set only by the undo key, and no other key in the table may set it.
        EXPECT_EQ(game.play.took_back, c.key == &InputState::undo) << c.name;
    }
}
