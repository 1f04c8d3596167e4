// The solver: optimal push counts checked against hand counts and against
// an unpruned reference search, LURD that replays, and honest failures.
#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

struct SolveCase {
    const char *name;
    const char *xsb;
    int pushes;                         // -1 when unsolvable
};

// Later tests pick the first three entries by index (the one-push corridor, the corner room and
// the detour), so reordering them changes what those tests check.
const SolveCase HAND_COUNTED[] = {
    {"one push",
     "#####\n"
     "#@$.#\n"
     "#####\n",
     1},
    {"along and round the corner",
     "#######\n"
     "#     #\n"
     "#@$   #\n"
     "##### #\n"
     "    #.#\n"
     "    ###\n",
     5},
    // The straight push is walled off, so the block goes down, across and
    // up: the matching bound says 1, the answer is 3.
    {"detour past a wall",
     "#######\n"
     "#     #\n"
     "#.$#  #\n"
     "#     #\n"
     "#  @  #\n"
     "#######\n",
     3},
    {"block stuck in a corner",
     "#####\n"
     "#$  #\n"
     "#  .#\n"
     "# @ #\n"
     "#####\n",
     -1},
    // Two blocks along the top wall hold each other: neither can move.
    {"blocks jammed against a wall",
     "#######\n"
     "# $$ .#\n"
     "#    .#\n"
     "#  @  #\n"
     "#######\n",
     -1},
    {"blocks in a row in a corridor",
     "########\n"
     "#..$$@ #\n"
     "########\n",
     -1},
};

// Small rooms where blocks meet, freeze against walls next to targets or
// must go in a set order: exactly where pruning could wrongly cut.
const char *const CROSS_CHECKED[] = {
    "########\n"
    "#      #\n"
    "# $$ ..#\n"
    "#  @   #\n"
    "########\n",

    "#######\n"
    "#.  # #\n"
    "# $   #\n"
    "#  $@ #\n"
    "#. ## #\n"
    "#######\n",

    " #####\n"
    "##   #\n"
    "#  $ #\n"
    "# #. ##\n"
    "# .$@ #\n"
    "#     #\n"
    "#######\n",

    "######\n"
    "#.. ##\n"
    "#$$  #\n"
    "#  # #\n"
    "# @  #\n"
    "######\n",

    "#######\n"
    "#. .  #\n"
    "# $#$ #\n"
    "#  @  #\n"
    "## .$ #\n"
    " #    #\n"
    " ######\n",
};

TEST(Solver, FindsTheFewestPushesOrProvesThereAreNone)
{
    for (const SolveCase &c : HAND_COUNTED) {
        Board board = board_from_codes(level_from_xsb(c.xsb));
        SolveResult result = solve_board(board, DEFAULT_STATE_LIMIT);
        // Unsolvable rooms check only the status. The reference search is compared only where a
        // hand count exists.
        if (c.pushes < 0) {
            EXPECT_EQ(result.status, SolveStatus::unsolvable) << c.name;
            continue;
        }
        ASSERT_EQ(result.status, SolveStatus::solved) << c.name;
        EXPECT_EQ(result.pushes, c.pushes) << c.name;
        // The solver and the unpruned reference must both reach the hand count, so the three
        // counts check one another.
        EXPECT_EQ(reference_fewest_pushes(board), c.pushes) << c.name;
    }
}

TEST(Solver, AgreesWithAnUnprunedSearch)
{
    for (const char *xsb : CROSS_CHECKED) {
        Board board = board_from_codes(level_from_xsb(xsb));
        // The reference result is the expected value. A negative result means the reference found
        // no solution, and the solver must then report unsolvable.
        int expected = reference_fewest_pushes(board);
        SolveResult result = solve_board(board, DEFAULT_STATE_LIMIT);
        if (expected < 0) {
            EXPECT_EQ(result.status, SolveStatus::unsolvable) << xsb;
            continue;
        }
        ASSERT_EQ(result.status, SolveStatus::solved) << xsb;
        EXPECT_EQ(result.pushes, expected) << xsb;
    }
}

TEST(Solver, WritesLurdThatReplaysToTheSolution)
{
    for (const char *xsb : CROSS_CHECKED) {
        Board board = board_from_codes(level_from_xsb(xsb));
        SolveResult result = solve_board(board, DEFAULT_STATE_LIMIT);
        if (result.status != SolveStatus::solved) continue;
        int pushes = 0;
        // Replay rebuilds the push count from the letters. The length check shows that moves
        // counts every letter, walks and pushes alike.
        EXPECT_TRUE(replay_solution(board, result.lurd, &pushes)) << result.lurd;
        EXPECT_EQ(pushes, result.pushes);
        EXPECT_EQ((int)result.lurd.size(), result.moves);
    }
    Board corridor = board_from_codes(level_from_xsb(HAND_COUNTED[0].xsb));
    EXPECT_EQ(solve_board(corridor, DEFAULT_STATE_LIMIT).lurd, "R");
    Board corner = board_from_codes(level_from_xsb(HAND_COUNTED[1].xsb));
    // In "RRRurDD" the five capitals are the five counted pushes. Three pushes right take the
    // block to the gap column, u and r walk the ball above the block, and two pushes down land it
    // on the target.
    EXPECT_EQ(solve_board(corner, DEFAULT_STATE_LIMIT).lurd, "RRRurDD");
}

TEST(Solver, ReplayRejectsIllegalOrUnfinishedPlay)
{
    Board board = board_from_codes(level_from_xsb(HAND_COUNTED[1].xsb));
    int pushes = 0;
    // RRR is legal but leaves the block short of the target, so replay must still fail.
    EXPECT_FALSE(replay_solution(board, "RRR", &pushes)) << "not solved yet";
    // A lowercase letter is a walk, so stepping into the block with it is refused instead of being
    // turned into a push.
    EXPECT_FALSE(replay_solution(board, "r", &pushes)) << "walk into a block";
    EXPECT_FALSE(replay_solution(board, "L", &pushes)) << "push with no block";
    // The leading d walks into the bottom wall, so the correct moves after it cannot save the
    // line.
    EXPECT_FALSE(replay_solution(board, "dRRRurDD", &pushes)) << "walk into a wall";
    EXPECT_FALSE(replay_solution(board, "RRRurDx", &pushes)) << "unknown letter";
}

TEST(Solver, StopsAtTheStateLimitAndRefusesOpenBoards)
{
    Board detour = board_from_codes(level_from_xsb(HAND_COUNTED[2].xsb));
    // A budget of 2 states is too small for this room, and running out must read as limit_reached,
    // not unsolvable.
    EXPECT_EQ(solve_board(detour, 2).status, SolveStatus::limit_reached);

    LevelCodes open = level_from_xsb(HAND_COUNTED[0].xsb);
    // Turning every wall into ground leaves the room open to the outside, which the solver must
    // report as bad_board.
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (open.codes[cell] == TERRAIN_WALL) open.codes[cell] = TERRAIN_GROUND;
    EXPECT_EQ(solve_board(board_from_codes(open), DEFAULT_STATE_LIMIT).status,
              SolveStatus::bad_board);
}

} // namespace
