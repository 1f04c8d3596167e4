// H in play, driven through the input record and the loop's frame: the
// hint solves every shipped level when followed to the end, a move drops a
// search, and a lost position gets no push.
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

struct HintTest : testing::Test {
    ScratchFolder folder;
    void SetUp() override
    {
        release_all_keys();
        reset_move_state();
        forget_hint();
        game.muted = 1;
    }
    void TearDown() override
    {
        forget_hint();
        release_all_keys();
        reset_move_state();
    }
    void enter(int level)
    {
        enter_level(level, ENTER_PLAY);
        run_frame();
    }
};

// H for one frame, then frames until the search is over and the hint's
// walk and push are made (the worker thread gets the time it needs).
void press_hint()
{
    release_all_keys();
    game.input.hint = true;
    run_frame();
    release_all_keys();
    for (int frames = 0; frames < 100000; frames++) {
        if (hint_search_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else if (!walk_under_way() && game.play.frame == 0)
            break;
        run_frame();
    }
    run_frame();
}

bool level_solved()
{
    return count_blocks_on_targets() == game.target_count;
}

void ball_cell(int *column, int *row)
{
    *column = game.play.ball_column;
    *row = game.play.ball_row;
}

TEST_F(HintTest, FollowingTheHintToTheEndSolvesEveryShippedLevel)
{
    std::ifstream in(SHIPPED_LEVELS, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    write_file("mapy.txt", bytes.str());
    count_levels();
    ASSERT_GT(game.level_count, 0);
    for (int level = 1; level <= game.level_count; level++) {
        SCOPED_TRACE("level " + std::to_string(level));
        enter(level);
        int pushes = 0;
        while (!level_solved() && pushes < 400) {
            int before = count_pushes();
            press_hint();
            ASSERT_EQ(count_pushes(), before + 1) << "each H makes one push";
            pushes++;
        }
        EXPECT_TRUE(level_solved());
        EXPECT_TRUE(hint_was_used());
        EXPECT_EQ(count_moves(), (int)move_history().size());
    }
}

// H held through many frames, as a press of a finger is, makes one push;
// it once made another each time the last one ended with H still down.
TEST_F(HintTest, HeldHMakesOnePush)
{
    // Three blocks, each one push from its target: three pushes to solve.
    const std::vector<std::string> row = {"",           "0444444444",
                                          "0422222224", "0465353534",
                                          "0422222224", "0444444444"};
    write_file("mapy.txt", make_record(row));
    count_levels();
    enter(1);
    release_all_keys();
    game.input.hint = true;
    for (int frames = 0; frames < 2000; frames++) {
        if (hint_search_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run_frame();
    }
    release_all_keys();
    EXPECT_EQ(count_pushes(), 1);
}

TEST_F(HintTest, AMoveDropsTheSearchAndALostPositionGetsNoPush)
{
    // Five blocks in a cluttered room that no quick check shows lost: the
    // search would run to its time limit.
    const std::vector<std::string> hopeless = {"",
                                               "044444444444444",
                                               "042222223222244",
                                               "042322225222524",
                                               "042222252222244",
                                               "042222522222424",
                                               "042232326223224",
                                               "043222222522524",
                                               "042422242242224",
                                               "044444444444444"};
    // A block (4,3) one push from the dead column 5.
    const std::vector<std::string> corner = {"",        "0444444", "0462224",
                                             "0422524", "0432224", "0444444"};
    write_file("mapy.txt", make_record(hopeless) + make_record(corner));
    count_levels();

    enter(1);
    release_all_keys();
    game.input.hint = true;
    run_frame();
    release_all_keys();
    EXPECT_TRUE(hint_search_running());
    hold_arrow(DIR_LEFT);
    run_move();
    release_all_keys();
    for (int frames = 0; frames < 2000 && hint_search_running(); frames++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run_frame();
    }
    EXPECT_FALSE(hint_search_running()) << "a move ends the search";
    EXPECT_EQ(count_moves(), 1);
    EXPECT_FALSE(hint_was_used());

    enter(2);
    for (int d : {DIR_DOWN, DIR_RIGHT, DIR_RIGHT}) {
        hold_arrow(d);
        run_move();
        release_all_keys();
    }
    ASSERT_EQ(count_pushes(), 1);
    // The mark follows the position through undo and redo.
    run_frame();
    EXPECT_EQ(stuck_block_cells().size(), 1u);
    undo_move();
    run_frame();
    EXPECT_TRUE(stuck_block_cells().empty()) << "an undo clears the mark";
    ASSERT_TRUE(redo_move());
    run_frame();
    EXPECT_EQ(stuck_block_cells().size(), 1u) << "a redo brings it back";
    int column, row;
    ball_cell(&column, &row);
    press_hint();
    int after_column, after_row;
    ball_cell(&after_column, &after_row);
    EXPECT_EQ(after_column, column);
    EXPECT_EQ(after_row, row);
    EXPECT_EQ(count_moves(), 3) << "H in a lost position moves nothing";
    EXPECT_FALSE(hint_was_used());
}

// A room of `columns` by `rows` cells, walls included, with what `cells`
// puts where (column, row, character), as a collection's text.
std::string room_text(int columns, int rows,
                      const std::vector<std::tuple<int, int, char>> &cells)
{
    std::vector<std::string> lines(rows, std::string(columns, ' '));
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
            if (r == 0 || c == 0 || r == rows - 1 || c == columns - 1)
                lines[r][c] = '#';
    for (const auto &[c, r, what] : cells) lines[r][c] = what;
    std::string text;
    for (const std::string &line : lines) text += line + "\n";
    return text + "\n";
}

// Levels far larger than the game's board: the hint's walks and pushes
// and the lost-push check go by the board's own width.
TEST_F(HintTest, OnALargeLevelTheHintSolvesItAndALostPushIsMarked)
{
    std::string text =
        room_text(40, 30,
                  {{20, 15, '@'},
                   {10, 10, '$'},
                   {12, 10, '.'},
                   {30, 20, '$'},
                   {30, 24, '.'}}) +
        room_text(44, 36, {{3, 15, '@'}, {2, 15, '$'}, {20, 15, '.'}});
    ASSERT_TRUE(paste_collection(text));
    ASSERT_EQ(game.level_count, 2);
    enter(1);
    ASSERT_TRUE(game.play.fitted);
    ASSERT_EQ(game.play.columns, 40);
    for (int pushes = 0; !level_solved() && pushes < 20; pushes++) press_hint();
    EXPECT_TRUE(level_solved());
    EXPECT_EQ(count_pushes(), 6);

    enter(2);
    hold_arrow(DIR_LEFT);
    run_move();
    release_all_keys();
    run_frame();
    EXPECT_EQ(stuck_block_cells(), std::vector<int>{15 * 44 + 1});
    play_own_levels();
}

// The bar has one message: the lost push's warning goes with the next
// move, where a note (a failed paste's) stands its time out.
TEST_F(HintTest, AMoveEndsAWarningButNotANote)
{
    const std::vector<std::string> corner = {"",        "0444444", "0462224",
                                             "0422524", "0432224", "0444444"};
    write_file("mapy.txt", make_record(corner));
    count_levels();
    enter(1);
    auto walk = [](int direction) {
        hold_arrow(direction);
        run_move();
        release_all_keys();
        run_frame();
    };
    for (int d : {DIR_DOWN, DIR_RIGHT, DIR_RIGHT}) walk(d);
    ASSERT_EQ(stuck_block_cells().size(), 1u);
    ASSERT_NE(standing_bar_message(), nullptr);
    EXPECT_EQ(game.bar_message_kind, BAR_WARNING);
    walk(DIR_UP);
    EXPECT_EQ(standing_bar_message(), nullptr) << "a move ends the warning";

    show_bar_message("Schowek nie zawiera planszy", BAR_NOTE, 3.0);
    walk(DIR_DOWN);
    EXPECT_NE(standing_bar_message(), nullptr) << "a note stands its time";
    game.bar_message.clear();
}

} // namespace
