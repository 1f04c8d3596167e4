// Moves kept and made again in play: the moves made at once, F5 and F9,
// the position a level is left in, the solution kept on solving, pasted
// moves and the solutions under pasted levels, a copied level read back,
// and the replay, which keeps nothing.
#include "common/lurd.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Ball (2,2), floor, block (4,2), target (5,2), floor; a free row under
// it. "rR" solves it.
const std::vector<std::string> LEVEL = {"", "04444444", "04625324", "04222224",
                                        "04444444"};

struct KeptPlay : testing::Test {
    ScratchFolder folder;
    void SetUp() override
    {
        release_all_keys();
        reset_move_state();
        game.muted = 1;
        game.bar_message.clear();
        write_file("mapy.txt", make_record(LEVEL) + make_record(LEVEL));
        play_own_levels();
        enter_level(1, ENTER_PLAY);
    }
    void TearDown() override
    {
        enter_level(1, ENTER_PREVIEW); // nothing of this case left in play
        release_all_keys();
        reset_move_state();
        play_own_levels();
    }
};

// Frames of play until the walk (pasted moves) has been made.
void run_walk()
{
    for (int i = 0; i < 100000 && (walk_under_way() || game.play.frame != 0);
         i++)
        run_frame();
    run_frame();
}

const char *bar()
{
    const char *message = standing_bar_message();
    return message ? message : "";
}

TEST_F(KeptPlay, MovesMadeAtOnceStopAtTheFirstTheBoardRefuses)
{
    struct {
        const char *lurd;
        size_t made;
    } cases[] = {
        {"rR", 2},   {"rr", 1}, // the second would push: a step must not
        {"Rr", 0},              // a push with no block ahead
        {"drrU", 3},            // the block cannot go into the wall
        {"u", 0},
    };
    for (const auto &c : cases) {
        start_level_afresh();
        EXPECT_EQ(make_moves_at_once(c.lurd), c.made) << c.lurd;
        EXPECT_EQ(format_played_moves(), std::string(c.lurd, c.made)) << c.lurd;
    }
}

TEST_F(KeptPlay, F9BringsBackWhatF5KeptWithItsHistory)
{
    make_moves_at_once("r");
    keep_position_now();
    EXPECT_STREQ(bar(), "Zapisano pozycję");
    EXPECT_EQ(read_file("pozycje.txt"), "1 r\n");
    make_moves_at_once("d");
    restore_position();
    EXPECT_STREQ(bar(), "Przywrócono pozycję");
    EXPECT_EQ(format_played_moves(), "r");
    EXPECT_EQ(count_moves(), 1);
    EXPECT_EQ(game.play.ball_column, 3);
    undo_move();
    EXPECT_EQ(game.play.ball_column, 2);
}

TEST_F(KeptPlay, ALevelLeftKeepsItsPositionForF9Once)
{
    make_moves_at_once("rd");
    enter_level(2, ENTER_PLAY);
    EXPECT_EQ(read_file("pozycje.txt"), "1+ rd\n");
    // Previews are nobody's position, moved on or not.
    enter_level(1, ENTER_PREVIEW);
    make_moves_at_once("r");
    enter_level(2, ENTER_PREVIEW);
    EXPECT_EQ(read_file("pozycje.txt"), "1+ rd\n");

    enter_level(1, ENTER_PLAY);
    EXPECT_EQ(count_moves(), 0); // coming back starts fresh
    restore_position();
    EXPECT_EQ(format_played_moves(), "rd");
    restore_position(); // F5 kept nothing, and the left one was brought back
    EXPECT_STREQ(bar(), "Nie ma zapisanej pozycji");
    EXPECT_EQ(format_played_moves(), "rd");

    // Solved, the level has nowhere left to come back to.
    start_level_afresh();
    make_moves_at_once("rR");
    keep_left_position();
    EXPECT_EQ(read_file("pozycje.txt"), "");
}

TEST_F(KeptPlay, ASolvedLevelKeepsItsSolutionAndAPreviewNone)
{
    make_moves_at_once("rR");
    keep_solution_of_play();
    EXPECT_EQ(read_file("rozwiazania.txt"), "1 rR\n");
    enter_level(2, ENTER_PREVIEW);
    make_moves_at_once("rR");
    keep_solution_of_play();
    EXPECT_EQ(read_file("rozwiazania.txt"), "1 rR\n");
}

TEST_F(KeptPlay, PastedMovesArePlayedAsTheKeysWouldBe)
{
    struct {
        const char *text;
        bool moves;          // taken as moves rather than as levels
        const char *history; // after the walk
        const char *bar;
    } cases[] = {
        {"r\nR\n", true, "rR", ""},
        {"dRuR", true, "d", "Ruchu nr 2 nie da się wykonać"},
        {"2r", true, "r", "Ruchu nr 2 nie da się wykonać"},
        {"1000001r", true, "", "Tych ruchów nie da się odczytać"},
        {"#####\n#@$.#\n#####\n", false, "", ""},
        {"nie ruchy", false, "", ""},
    };
    for (const auto &c : cases) {
        start_level_afresh();
        game.bar_message.clear();
        EXPECT_EQ(paste_moves(c.text), c.moves) << c.text;
        run_walk();
        EXPECT_EQ(format_played_moves(), c.history) << c.text;
        EXPECT_STREQ(bar(), c.bar) << c.text;
    }
    // Played moves are the player's: they undo, and a move ends them.
    paste_moves("rR");
    run_walk();
    EXPECT_EQ(game.blocks_on_targets, game.target_count);
    undo_move();
    EXPECT_EQ(format_played_moves(), "r");
}

TEST_F(KeptPlay, APastedLevelPlaysTheSolutionUnderItWhenItStarts)
{
    const std::string text = "; one\n#######\n#@ $.##\n#######\n\n"
                             "; two\n#######\n#@$ .##\n#######\n"
                             "RR\n";
    ASSERT_TRUE(paste_collection(text));
    enter_level(1, ENTER_PLAY);
    EXPECT_FALSE(walk_under_way());
    enter_level(2, ENTER_PLAY);
    run_walk();
    EXPECT_EQ(format_played_moves(), "RR");
    EXPECT_EQ(game.blocks_on_targets, game.target_count);
}

TEST_F(KeptPlay, ACopiedLevelReadsBackWithItsMoves)
{
    std::string text = format_level_with_moves(level_start_board(), "rR");
    Collection read = read_collection(text.data(), text.size());
    ASSERT_EQ(read.levels.size(), 1u);
    Board end;
    int pushes;
    ASSERT_TRUE(read.levels[0].playable);
    LurdInText found = find_lurd_in_text(text);
    ASSERT_EQ(found.runs, std::vector<std::string>{"rR"});
    ASSERT_TRUE(replay_moves(read.levels[0].board, "rR", &end, &pushes));
    EXPECT_TRUE(board_solved(end));
}

// A row shorter than the level's widest was copied padded with spaces.
TEST_F(KeptPlay, ACopiedRowEndsAtItsLastWall)
{
    std::string level = "####\n#@$.##\n#    #\n######\n";
    Collection read = read_collection(level.data(), level.size());
    ASSERT_EQ(read.levels.size(), 1u);
    ASSERT_TRUE(read.levels[0].playable);
    EXPECT_EQ(format_level_with_moves(read.levels[0].board, "rR"),
              level + "rR\n");
}

TEST_F(KeptPlay, AReplayStepsBothWaysAndKeepsNothing)
{
    prepare_replay(1, "rR");
    open_replay();
    for (int i = 0; i < 1000 && !game.play.redo.empty(); i++) {
        work_out_presses();
        update_replay();
    }
    for (int i = 0; i < 1000 && game.play.frame != 0; i++) update_replay();
    EXPECT_EQ(format_played_moves(), "rR");
    EXPECT_EQ(count_blocks_on_targets(), game.target_count);

    struct {
        bool InputState::*key;
        int direction;
        const char *history;
    } steps[] = {
        {&InputState::redo, DIR_NONE, "rR"}, // Space: paused
        {nullptr, DIR_LEFT, "r"},
        {nullptr, DIR_LEFT, ""},
        {nullptr, DIR_RIGHT, "r"},
    };
    for (const auto &s : steps) {
        release_all_keys();
        work_out_presses();
        if (s.key) game.input.*s.key = true;
        if (s.direction != DIR_NONE) hold_arrow(s.direction);
        work_out_presses();
        update_replay();
        EXPECT_EQ(format_played_moves(), s.history);
    }
    release_all_keys();
    work_out_presses();
    EXPECT_FALSE(file_exists("wyniki.txt"));
    EXPECT_FALSE(file_exists("rozwiazania.txt"));
    EXPECT_FALSE(file_exists("pozycje.txt"));
}

} // namespace
