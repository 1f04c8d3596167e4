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
// rising slowly, families taking turns, every later level a detour.
std::vector<LevelFigures> good_set()
{
    const int levels = 50, first_pushes = 10, later_pushes = 14;
    const double rise = 1.03;
    std::vector<LevelFigures> set(levels);
    double pushes = later_pushes;
    for (int k = 0; k < levels; k++) {
        LevelFigures &level = set[k];
        level.solved = true;
        level.blocks = k < TEACHING_LEVELS                     ? 2
                       : k >= levels - SET_MOST_CROWDED_LEVELS ? 5
                                                               : 4;
        level.family = k % 2 ? "pocket" : "jam";
        level.detour = 1.6;
        if (k < TEACHING_LEVELS) {
            level.pushes = first_pushes;
            level.forced_opening = 3; // a first lesson may be all forced
            continue;
        }
        level.pushes = (int)pushes;
        level.moves = level.pushes * 3;
        level.proofs = 1;
        pushes *= rise;
    }
    return set;
}

TEST(JudgeSet, NamesEachBrokenRule)
{
    EXPECT_TRUE(judge_set(good_set()).empty());
    struct Case {
        const char *name;
        void (*breaks)(std::vector<LevelFigures> *);
        const char *expected;
    };
    const Case cases[] = {
        {"unsolved", [](auto *s) { (*s)[20].solved = false; },
         "level 21: not solved"},
        {"four blocks in a lesson", [](auto *s) { (*s)[9].blocks = 4; },
         "level 10: 4 blocks in a teaching level"},
        {"forced opening", [](auto *s) { (*s)[10].forced_opening = 2; },
         "level 11: opens with 2 forced pushes"},
        {"third of a family", [](auto *s) { (*s)[22].family = "pocket"; },
         "level 24: a third pocket in a row"},
        {"no family", [](auto *s) { (*s)[4].family.clear(); },
         "level 5: no family"},
        {"no detour", [](auto *s) { (*s)[30].detour = 1.1; },
         "level 31: detour 1.10"},
        {"little detour overall",
         [](auto *s) {
             for (int k = 10; k < 35; k++) (*s)[k].detour = 1.3;
         },
         "set: median detour 1.30"},
        {"too many blocks", [](auto *s) { (*s)[44].blocks = 7; },
         "level 45: 7 blocks"},
        {"a crowd too many", [](auto *s) { (*s)[20].blocks = 5; },
         "set: 11 levels of 5 or more blocks"},
        {"long levels",
         [](auto *s) {
             for (auto &l : *s) l.pushes += 30;
         },
         "set: median pushes"},
        {"a long walk", [](auto *s) { (*s)[33].moves = 251; },
         "level 34: 251 moves"},
        {"bare wall", [](auto *s) { (*s)[2].bare_walls = {40}; },
         "level 3: 1 walls touch no floor"},
        {"enclosed ground",
         [](auto *s) {
             (*s)[12].enclosed_ground = {40, 41};
         },
         "level 13: 2 cells of enclosed ground"},
        {"spare floor", [](auto *s) { (*s)[7].spare_floor.assign(21, 0); },
         "set: 21 spare floor cells, at most 20"},
        {"sealed starts",
         [](auto *s) {
             for (int k : {3, 13, 23, 33}) (*s)[k].sealed_start = true;
         },
         "set: 4 sealed starts, at most 3"},
        {"filler",
         [](auto *s) {
             (*s)[12].filler_blocks = 2;
             (*s)[44].filler_blocks = 1;
         },
         "set: 3 filler blocks, at most 2"},
        {"pockets", [](auto *s) { (*s)[15].unused_pockets.assign(16, 0); },
         "set: 16 unused pocket cells, at most 15"},
        {"no proof", [](auto *s) { (*s)[10].proofs = 0; },
         "level 11: no proof line"},
        {"a proof fails",
         [](auto *s) { (*s)[49].proof_fails = {"proof `cell 1,1` fails"}; },
         "level 50: proof `cell 1,1` fails"},
    };
    for (const Case &c : cases) {
        std::vector<LevelFigures> set = good_set();
        c.breaks(&set);
        std::vector<std::string> broken = judge_set(set);
        std::string all;
        for (const std::string &rule : broken) all += rule + "; ";
        EXPECT_NE(all.find(c.expected), std::string::npos)
            << c.name << ": got " << all;
    }
}

// Every figure of a level drawn in xsb, the room's shape included.
LevelFigures measure_room_xsb(const char *xsb)
{
    Board board = board_from_codes(level_from_xsb(xsb));
    SolveResult result = solve_board(board, DEFAULT_STATE_LIMIT);
    LevelFigures figures = measure_level(board, result);
    measure_room(board, result, &figures);
    return figures;
}

TEST(MeasureRoom, DetourBareWallsAndSpareFloor)
{
    // Alone, each block needs two pushes; together the top one must first
    // go right so the ball can come round behind it: ten pushes in all.
    LevelFigures figures = measure_room_xsb("########\n"
                                            "#.$    #\n"
                                            "# # ## #\n"
                                            "#  $@ .#\n"
                                            "###   ##\n"
                                            "  #####\n");
    ASSERT_TRUE(figures.solved);
    EXPECT_EQ(figures.lone_pushes, 4);
    EXPECT_DOUBLE_EQ(figures.detour, 2.5);
    EXPECT_TRUE(figures.bare_walls.empty());
    EXPECT_TRUE(figures.spare_floor.empty());

    // A second row of wall under a corridor touches no floor, and the
    // cell beyond the target is never needed.
    LevelFigures thick = measure_room_xsb("######\n"
                                          "#@$. #\n"
                                          "######\n"
                                          "######\n");
    EXPECT_EQ(thick.bare_walls.size(), 6u);
    EXPECT_EQ(thick.spare_floor.size(), 1u);
}

TEST(MeasureRoom, EnclosedGroundIsOpenGroundNobodyReaches)
{
    // The cell under the corridor's end is open but walled off.
    LevelFigures figures = measure_room_xsb("#######\n"
                                            "#@$ .##\n"
                                            "##### #\n"
                                            "    ###\n");
    EXPECT_EQ(figures.enclosed_ground.size(), 1u);
    EXPECT_TRUE(figures.spare_floor.empty());
}

} // namespace
