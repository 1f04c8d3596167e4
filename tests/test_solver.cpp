// The shared solver on what the game hands it: blocks and the ball already
// on targets, a search stopped from outside, and a time limit.
#include "common/solve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace {

Board board_of(const std::string &text)
{
    Collection collection = read_collection(text.data(), text.size());
    EXPECT_EQ(collection.levels.size(), 1u);
    EXPECT_TRUE(collection.levels[0].playable) << collection.levels[0].why;
    return collection.levels[0].board;
}

// The search's answer against the fewest pushes (-1: no solution): solved,
// replaying to a solution of that many pushes, or more when the fewest are
// not asked for.
void expect_pushes(const Board &board, const SolveLimits &limits, int pushes)
{
    SolveResult result = solve_board(board, limits);
    if (pushes < 0) {
        EXPECT_EQ(result.status, SolveStatus::unsolvable);
        return;
    }
    ASSERT_EQ(result.status, SolveStatus::solved);
    if (limits.fewest_pushes)
        EXPECT_EQ(result.pushes, pushes);
    else
        EXPECT_GE(result.pushes, pushes);
    int replayed = -1;
    EXPECT_TRUE(replay_solution(board, result.lurd, &replayed)) << result.lurd;
    EXPECT_EQ(replayed, result.pushes);
}

struct TargetCase {
    const char *name;
    const char *level;
    int pushes; // fewest; -1 when there is no solution
};

TEST(SolverOnTargets, SolvesWhatTheGameHoldsDuringPlay)
{
    const TargetCase cases[] = {
        {"every block on a target: solved at once", "#####\n#@**#\n#####\n", 0},
        {"ball on a target", "######\n#+$  #\n# $ .#\n#    #\n######\n", 3},
        // The block on the near target must step aside, down and back up,
        // for the other to pass or to take its place.
        {"a block pushed off its target and on again",
         "########\n#      #\n#      #\n#@$*.  #\n#      #\n#      #\n########\n",
         4},
        {"a block on a target in a corner with one lost beside it",
         "#####\n#*$ #\n#@ .#\n#####\n", -1},
    };
    for (const TargetCase &c : cases) {
        SCOPED_TRACE(c.name);
        expect_pushes(board_of(c.level), SolveLimits{}, c.pushes);
    }
}

// Four blocks frozen in a square from the start: nothing rules that out
// before every move of the four others has been tried, far more positions
// than a millisecond holds.
const char FROZEN_ROOM[] = "################\n"
                           "#              #\n"
                           "# $  $    $  $ #\n"
                           "#              #\n"
                           "#     $$       #\n"
                           "#     $$       #\n"
                           "#   ....  .... #\n"
                           "#           @  #\n"
                           "################\n";

// Both ways of searching, the fewest pushes and the hint's later passes
// (each pass with a share of the time: one that took it all afresh would
// run several times over).
TEST(SolverLimits, AStopFlagATimeLimitAndAStateLimitEndTheSearch)
{
    Board board = board_of(FROZEN_ROOM);
    for (bool fewest : {true, false}) {
        SCOPED_TRACE(fewest ? "fewest pushes" : "the hint's passes");
        std::atomic<bool> stop{true};
        SolveLimits stopped;
        stopped.stop = &stop;
        stopped.fewest_pushes = fewest;
        EXPECT_EQ(solve_board(board, stopped).status, SolveStatus::stopped);

        SolveLimits short_time;
        short_time.seconds = 0.05;
        short_time.most_states = (size_t)-1;
        short_time.fewest_pushes = fewest;
        auto start = std::chrono::steady_clock::now();
        SolveResult result = solve_board(board, short_time);
        double seconds = std::chrono::duration<double>(
                             std::chrono::steady_clock::now() - start)
                             .count();
        EXPECT_EQ(result.status, SolveStatus::limit_reached);
        // Generous: the machine may be busy, but a search that ignored the
        // limit would run for minutes.
        EXPECT_LT(seconds, 5.0);

        SolveLimits few_states;
        few_states.most_states = 1000;
        few_states.fewest_pushes = fewest;
        EXPECT_EQ(solve_board(board, few_states).status,
                  SolveStatus::limit_reached);
    }
}

// Open floor, six blocks: a few hundred positions to the fewest pushes.
const char OPEN_HALL[] = "##############\n"
                         "#.     #    .#\n"
                         "#  $ $    $  #\n"
                         "#   #   #  $ #\n"
                         "#.  $  $   $.#\n"
                         "#  #    #    #\n"
                         "#.  $ @     .#\n"
                         "#####  .######\n"
                         "    #  .#\n"
                         "    ####\n";

TEST(SolverLimits, TheHintSettlesForMorePushesWhenTheFewestRunOut)
{
    Board board = board_of(OPEN_HALL);
    SolveResult fewest = solve_board(board, SolveLimits{});
    ASSERT_EQ(fewest.status, SolveStatus::solved);
    EXPECT_TRUE(fewest.fewest);

    // Too few positions for the push-optimal pass's share, enough for the
    // next pass, which is told apart by `fewest`. One thread: the passes
    // follow each other.
    SolveLimits tight;
    tight.threads = 1;
    tight.most_states = fewest.states * 3;
    EXPECT_EQ(solve_board(board, tight).status, SolveStatus::solved);
    tight.fewest_pushes = false;
    tight.most_states = fewest.states * 3;
    SolveResult settled = solve_board(board, tight);
    ASSERT_EQ(settled.status, SolveStatus::solved);
    EXPECT_FALSE(settled.fewest);
    EXPECT_GE(settled.pushes, fewest.pushes);
    int replayed = -1;
    EXPECT_TRUE(replay_solution(board, settled.lurd, &replayed))
        << settled.lurd;
    EXPECT_EQ(replayed, settled.pushes);
}

// A room of `columns` by `rows` cells, walls around, with things placed at
// their column and row.
struct Thing {
    int column, row;
    char what;
};

std::string room_of(int columns, int rows, const std::vector<Thing> &things)
{
    std::vector<std::string> lines((size_t)rows,
                                   std::string((size_t)columns, ' '));
    for (int row = 0; row < rows; row++)
        for (int column = 0; column < columns; column++)
            if (row == 0 || column == 0 || row == rows - 1 ||
                column == columns - 1)
                lines[(size_t)row][(size_t)column] = '#';
    for (const Thing &thing : things)
        lines[(size_t)thing.row][(size_t)thing.column] = thing.what;
    std::string text;
    for (const std::string &line : lines) text += line + "\n";
    return text;
}

struct LargeCase {
    const char *name;
    int columns, rows;
    std::vector<Thing> things;
    int pushes;
};

// Past the game's board the cells no longer fit a byte each and a step down
// is a whole row longer: the same search must find the same fewest pushes.
TEST(SolverAtLargeSizes, SolvesLevelsUpToTheLargestBoard)
{
    const LargeCase cases[] = {
        {"19 wide, one column past the game's board",
         19,
         3,
         {{1, 1, '@'}, {2, 1, '$'}, {17, 1, '.'}},
         15},
        {"40 by 20, three blocks across the room",
         40,
         20,
         {{2, 4, '@'},
          {3, 4, '$'},
          {3, 9, '$'},
          {3, 14, '$'},
          {30, 4, '.'},
          {30, 9, '.'},
          {30, 14, '.'}},
         81},
        {"64 by 64, down and across the largest board",
         64,
         64,
         {{5, 4, '@'}, {5, 5, '$'}, {58, 58, '.'}},
         106},
        {"64 by 64, a block off a target and one lost in a corner",
         64,
         64,
         {{2, 2, '@'}, {1, 1, '$'}, {5, 5, '$'}, {5, 6, '.'}, {6, 6, '.'}},
         -1},
    };
    for (const LargeCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = room_of(c.columns, c.rows, c.things);
        Collection collection = read_collection(text.data(), text.size());
        ASSERT_EQ(collection.levels.size(), 1u);
        const CollectionLevel &level = collection.levels[0];
        ASSERT_TRUE(level.solvable) << level.why;
        EXPECT_FALSE(level.on_game_board);
        EXPECT_EQ(level.board.columns, c.columns);
        EXPECT_EQ(level.board.rows, c.rows);
        for (bool fewest : {true, false}) {
            SolveLimits limits;
            limits.fewest_pushes = fewest;
            expect_pushes(level.board, limits, c.pushes);
        }
    }
}

// The hint's searches side by side, from one to one of every kind: some
// push a block down a tunnel as one move and cut pushes to a corral, and
// whichever answers, its solution replays with every push counted.
TEST(SolverAsHint, EveryCountOfSearchesAnswersWithASolutionThatReplays)
{
    const TargetCase cases[] = {
        // Filled from its open end: the first block goes to the far end.
        {"a goal column closed at the top",
         "#######\n#.#####\n#.#####\n#.    #\n# $$$ #\n#  @  #\n#######\n", 12},
        // Both blocks cross the corridor to targets at its far end.
        {"a corridor out of a room",
         "############\n#    #######\n#@$ $    ..#\n#    #######\n"
         "############\n",
         13},
        // Some searches push a block that enters the room on to the room's
        // next target in one move, turning as the room's order asks.
        {"a goal room filled from two sides",
         "########\n#..#####\n#..    #\n#  $ $ #\n# $  $@#\n#      #\n"
         "########\n",
         17},
        {"a block lost in a corner beside the tunnel",
         "#######\n#.#####\n#.   $#\n#$@   #\n#######\n", -1},
    };
    for (const TargetCase &c : cases) {
        SCOPED_TRACE(c.name);
        Board board = board_of(c.level);
        for (int threads = 1; threads <= 14; threads++) {
            SCOPED_TRACE(threads);
            SolveLimits limits;
            limits.fewest_pushes = false;
            limits.threads = threads;
            expect_pushes(board, limits, c.pushes);
        }
    }
}

TEST(SolverLimits, ABoardWithoutClosedWallsIsRefused)
{
    Board board = board_of("#####\n#@$.#\n#####\n");
    board.wall[(size_t)board.ball - 1] = false; // a gap beside the ball
    EXPECT_EQ(solve_board(board, SolveLimits{}).status, SolveStatus::bad_board);
}

} // namespace
