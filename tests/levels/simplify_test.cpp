// The simplification pass: pockets nobody enters are filled, inner walls
// that change nothing are opened, and walls the solution needs stay.
#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

int count_code(const LevelCodes &level, int code)
{
    int count = 0;
    for (int value : level.codes) count += value == code;
    return count;
}

int fewest_pushes(const LevelCodes &level)
{
    return solve_board(board_from_codes(level), DEFAULT_STATE_LIMIT).pushes;
}

TEST(Simplify, FillsThePocketNobodyEnters)
{
    LevelCodes level = level_from_xsb("######\n"
                                      "#@$ .#\n"
                                      "### ##\n"
                                      "  ###\n");
    int floor = count_code(level, TERRAIN_FLOOR);
    SimplifyReport report = simplify_level(&level, DEFAULT_STATE_LIMIT);
    EXPECT_EQ(report.pockets_filled, 1);
    EXPECT_EQ(count_code(level, TERRAIN_FLOOR), floor - 1);
    EXPECT_EQ(fewest_pushes(level), 2);
}

TEST(Simplify, OpensIdleWallsAndKeepsNeededOnes)
{
    // The pillar on the right is never in the way; the wall next to the
    // target forces the detour that makes the level.
    LevelCodes level = level_from_xsb("#########\n"
                                      "#       #\n"
                                      "#.$#  # #\n"
                                      "#       #\n"
                                      "#  @    #\n"
                                      "#########\n");
    int walls = count_code(level, TERRAIN_WALL);
    SimplifyReport report = simplify_level(&level, DEFAULT_STATE_LIMIT);
    EXPECT_EQ(report.walls_opened, 1);
    EXPECT_EQ(count_code(level, TERRAIN_WALL), walls - 1);
    EXPECT_EQ(fewest_pushes(level), 3);
}

TEST(Simplify, LeavesUnsolvableLevelsAlone)
{
    LevelCodes level = level_from_xsb("#####\n"
                                      "#$  #\n"
                                      "#  .#\n"
                                      "# @ #\n"
                                      "#####\n");
    LevelCodes before = level;
    EXPECT_FALSE(simplify_level(&level, DEFAULT_STATE_LIMIT).solved);
    EXPECT_EQ(level.codes, before.codes);
}

} // namespace
