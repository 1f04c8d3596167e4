// What Enter after a solved level does to the progress: replaying an
// earlier level never lowers it, the ending comes only at the last level
// with the progress standing there, and every step is saved at once.
#include "test_support.h"

#include <gtest/gtest.h>

TEST(LevelComplete, ReplayNeverLowersTheProgress)
{
    struct Case {
        const char *name;
        int levels, unlocked, solved;
        bool ending;
        int next, unlocked_after;
    } cases[] = {
        {"progress 5 of 10, level 3 solved", 10, 5, 3, false, 4, 5},
        {"progress 5 of 10, level 5 solved", 10, 5, 5, false, 6, 6},
        {"progress 10 of 10, level 3 solved", 10, 10, 3, false, 4, 10},
        {"progress 10 of 10, level 10 solved", 10, 10, 10, true, 1, 1},
        {"a one-level file", 1, 1, 1, true, 1, 1},
        {"progress past the file keeps its value", 10, 12, 10, false, 1, 12},
    };
    for (const Case &c : cases) {
        ScratchFolder folder;
        game.level_count = c.levels;
        game.unlocked_level = c.unlocked;
        game.current_level = c.solved;
        game.speed_level = 1;
        game.step_delay = 0.003f;
        game.muted = 0;
        ASSERT_EQ(ending_due(), c.ending) << c.name;
        if (c.ending) {
            start_progress_over();
            EXPECT_EQ(unscramble_progress(read_file("dane.txt")), "0.002 2 0 1")
                << c.name << ": saved when the ending starts over";
        }
        go_to_next_level();
        EXPECT_EQ(game.current_level, c.next) << c.name;
        EXPECT_EQ(game.unlocked_level, c.unlocked_after) << c.name;
        EXPECT_EQ(unscramble_progress(read_file("dane.txt")),
                  format_progress_record())
            << c.name << ": saved at once";
        EXPECT_FALSE(file_exists("xh.txt")) << c.name;
    }
}
