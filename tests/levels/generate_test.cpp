// The generator: what it writes must be a valid level whose push count the
// forward solver confirms, and a seed must always give the same levels,
// since the shipped file is rebuilt from its seed.
#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t SEED = 7;
constexpr int SMALL_POOL_PERCENT = 25;

std::vector<GeneratedLevel> small_band(int band)
{
    GenerateSettings settings;
    settings.seed = SEED;
    settings.pool_percent = SMALL_POOL_PERCENT;
    settings.only_band = band;
    std::string error;
    std::vector<GeneratedLevel> levels = generate_levels(settings, &error);
    EXPECT_EQ(error, "");
    return levels;
}

TEST(Generator, WritesValidLevelsWithTheOptimalPushCount)
{
    for (int band : {1, 2}) {
        std::vector<GeneratedLevel> levels = small_band(band);
        ASSERT_FALSE(levels.empty()) << "band " << band;
        int previous = 0;
        for (const GeneratedLevel &level : levels) {
            EXPECT_FALSE(has_errors(validate_level(level.level))) << level.level.title;
            Board board = board_from_codes(level.level);
            EXPECT_EQ((int)board.blocks.size(), level.blocks);
            EXPECT_EQ(reference_fewest_pushes(board), level.pushes) << level.level.title;
            EXPECT_GE(level.pushes, previous) << "levels come easiest first";
            previous = level.pushes;
        }
    }
}

TEST(Generator, SameSeedSameLevels)
{
    std::vector<GeneratedLevel> first = small_band(2), again = small_band(2);
    ASSERT_EQ(first.size(), again.size());
    for (size_t k = 0; k < first.size(); k++)
        EXPECT_EQ(first[k].level.codes, again[k].level.codes) << k;
}

// A designed room keeps its walls and targets; only blocks and ball move,
// to the deepest position a player would enjoy.
TEST(Generator, DesignedRoomKeepsItsLayoutAndGetsItsDeepestPosition)
{
    LevelCodes room = level_from_xsb("#######\n"
                                     "#.  $ #\n"
                                     "# ## @#\n"
                                     "#.  $ #\n"
                                     "#######\n");
    GenerateSettings settings;
    settings.seed = SEED;
    settings.only_band = 6;
    settings.last_band_rooms = {room};
    std::string error;
    std::vector<GeneratedLevel> levels = generate_levels(settings, &error);
    ASSERT_EQ(levels.size(), 1u) << error;
    const GeneratedLevel &made = levels[0];
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        bool was_wall = room.codes[cell] == TERRAIN_WALL;
        EXPECT_EQ(made.level.codes[cell] == TERRAIN_WALL, was_wall) << cell;
        EXPECT_EQ(made.level.codes[cell] == TERRAIN_TARGET, room.codes[cell] == TERRAIN_TARGET)
            << cell;
    }
    Board board = board_from_codes(made.level);
    EXPECT_EQ(reference_fewest_pushes(board), made.pushes);
    // Blocks pulled far from the targets, yet the ball can step at once
    // and has a choice of pushes.
    EXPECT_GT(made.pushes, reference_fewest_pushes(board_from_codes(room)));
    EXPECT_TRUE(playable(measure_level(board, solve_board(board, DEFAULT_STATE_LIMIT))));
}

} // namespace
