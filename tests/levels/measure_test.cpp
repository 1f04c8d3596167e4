// The figures check judges levels by, measured on small rooms where each
// one is plain to count, and the rules the shipped set must keep.
#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

LevelFigures measure_xsb(const char *xsb)
{
    Board board = board_from_codes(level_from_xsb(xsb));
    return measure_level(board, solve_board(board, DEFAULT_STATE_LIMIT));
}

TEST(MeasureLevel, SealedStartAndOpenings)
{
    // Between two blocks: no step without a push, and two pushes to choose.
    LevelFigures sealed = measure_xsb("#######\n"
                                      "#.$@$.#\n"
                                      "#######\n");
    EXPECT_TRUE(sealed.sealed_start);
    EXPECT_EQ(sealed.openings, 2);
    EXPECT_EQ(sealed.forced_opening, 0);

    // A corridor leaves one push at every step, all the way.
    LevelFigures corridor = measure_xsb("########\n"
                                        "# @$  .#\n"
                                        "########\n");
    EXPECT_FALSE(corridor.sealed_start);
    EXPECT_EQ(corridor.openings, 1);
    EXPECT_EQ(corridor.forced_opening, 3);
}

TEST(MeasureLevel, BlockChangesAndFillerBlocks)
{
    // Three lanes: the bottom block needs one push, the others three.
    LevelFigures lanes = measure_xsb("########\n"
                                     "#@ $  .#\n"
                                     "#  $  .#\n"
                                     "#  $.  #\n"
                                     "########\n");
    ASSERT_TRUE(lanes.solved);
    EXPECT_EQ(lanes.pushes, 7);
    EXPECT_EQ(lanes.filler_blocks, 1);
    EXPECT_GE(lanes.block_changes, 2);

    // The same with two blocks is no filler: the rule starts at three.
    LevelFigures two = measure_xsb("########\n"
                                   "#@ $  .#\n"
                                   "#  $ . #\n"
                                   "########\n");
    EXPECT_EQ(two.filler_blocks, 0);
}

TEST(MeasureLevel, UnusedPocketsAreDeadEndsNobodyEnters)
{
    // Three dead ends: the ball's start (entered), the target (excluded)
    // and the notch below the corridor, which nobody enters.
    LevelFigures notch = measure_xsb("######\n"
                                     "#@$ .#\n"
                                     "### ##\n"
                                     "  ###\n");
    ASSERT_TRUE(notch.solved);
    EXPECT_EQ(notch.unused_pockets.size(), 1u);
}

// A set that keeps every rule: ten small teaching levels, then pushes
// rising by a fifth at most, the last ten with six blocks.
std::vector<LevelFigures> good_set()
{
    const int levels = 50, first_pushes = 10, later_pushes = 14;
    const double rise = 1.05;
    std::vector<LevelFigures> set(levels);
    double pushes = later_pushes;
    for (int k = 0; k < levels; k++) {
        LevelFigures &level = set[k];
        level.solved = true;
        level.blocks = k < TEACHING_LEVELS ? 2 : k >= levels - (int)FINAL_LEVELS ? 6 : 4;
        if (k < TEACHING_LEVELS) {
            level.pushes = first_pushes;
            level.forced_opening = 3;   // a first lesson may be all forced
            continue;
        }
        level.pushes = (int)pushes;
        pushes *= rise;
    }
    return set;
}

TEST(JudgeSet, NamesEachBrokenRule)
{
    EXPECT_TRUE(judge_set(good_set()).empty());
    // A breather, a sharp drop in pushes, breaks no rule by itself.
    std::vector<LevelFigures> breather = good_set();
    breather[30].pushes = (int)(breather[31].pushes / MOST_PUSH_RATIO) + 1;
    ASSERT_LT(breather[30].pushes, breather[29].pushes);
    EXPECT_TRUE(judge_set(breather).empty());
    struct Case {
        const char *name;
        void (*breaks)(std::vector<LevelFigures> *);
        const char *expected;
    };
    const Case cases[] = {
        {"unsolved", [](auto *s) { (*s)[20].solved = false; }, "level 21: not solved"},
        {"four blocks in a lesson", [](auto *s) { (*s)[9].blocks = 4; },
         "level 10: 4 blocks in a teaching level"},
        {"forced opening", [](auto *s) { (*s)[10].forced_opening = 2; },
         "level 11: opens with 2 forced pushes"},
        {"jump up", [](auto *s) { (*s)[30].pushes = (int)((*s)[29].pushes * 1.4); },
         "level 31: "},
        {"climb after a breather",
         [](auto *s) { (*s)[29].pushes = (*s)[28].pushes / 2; }, "level 31: "},
        {"small final level", [](auto *s) { (*s)[45].blocks = 4; },
         "level 46: a final level with 4 blocks"},
        {"short final level", [](auto *s) { (*s)[40].pushes = 59; (*s)[39].pushes = 50; },
         "level 41: a final level with 6 blocks and 59 pushes"},
        {"sealed starts",
         [](auto *s) { for (int k : {3, 13, 23, 33}) (*s)[k].sealed_start = true; },
         "set: 4 sealed starts, at most 3"},
        {"filler", [](auto *s) { (*s)[12].filler_blocks = 2; (*s)[44].filler_blocks = 1; },
         "set: 3 filler blocks, at most 2"},
        {"pockets", [](auto *s) { (*s)[15].unused_pockets.assign(16, 0); },
         "set: 16 unused pocket cells, at most 15"},
    };
    for (const Case &c : cases) {
        std::vector<LevelFigures> set = good_set();
        c.breaks(&set);
        std::vector<std::string> broken = judge_set(set);
        std::string all;
        for (const std::string &rule : broken) all += rule + "; ";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.name << ": got " << all;
    }
}

} // namespace
