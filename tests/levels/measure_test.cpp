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

// A set that keeps every rule, some just: ten small teaching levels, then
// pushes rising slowly, thirteen families taking turns (four levels at
// most each), every later level a detour with a proof, 14 of the 40
// rooms open with two safe pushes, two shut-in starts among the last
// nine, and two teaching levels share a room.
std::vector<LevelFigures> good_set()
{
    const int levels = 50, first_pushes = 10, later_pushes = 14, families = 13;
    const double rise = 1.03;
    std::vector<LevelFigures> set(levels);
    double pushes = later_pushes;
    for (int k = 0; k < levels; k++) {
        LevelFigures &level = set[k];
        level.solved = true;
        level.blocks = k < TEACHING_LEVELS                     ? 2
                       : k >= levels - SET_MOST_CROWDED_LEVELS ? 5
                                                               : 4;
        level.family = "f" + std::to_string(k % families);
        level.detour = 1.6;
        level.safe_pushes = k >= TEACHING_LEVELS && k < 24 ? 2 : 1;
        level.shut_start = k == 40 || k == 41 || k == 49;
        if (k == 1 || k == 4) level.room = {"#####", "#@$.#", "#####"};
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
        {"third of a family",
         [](auto *s) {
             for (int k : {21, 22, 23}) (*s)[k].family = "pocket";
         },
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
        {"a shut-in start too many late",
         [](auto *s) { (*s)[45].shut_start = true; },
         "set: 3 shut-in starts in levels 42 to 50 (levels 42, 46, 50), at most 2"},
        {"too few openings to read", [](auto *s) { (*s)[23].safe_pushes = 1; },
         "set: 13 of levels 11 to 50 open with 2 or more safe first pushes "
         "(levels 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23), at least 14"},
        {"a family too soon",
         [](auto *s) { (*s)[30].family = (*s)[27].family; },
         "level 31: f1 again 3 places after level 28, more than 3 wanted"},
        {"a family too large", [](auto *s) { (*s)[48].family = "f0"; },
         "family f0: 5 levels (levels 1, 14, 27, 40, 49), at most 4"},
        {"a room mirrored",
         [](auto *s) {
             (*s)[15].room = {"####", "#@ #", "#$.#", "####"};
             (*s)[33].room = {"####", "# @#", "#.$#", "####"};
         },
         "level 34: level 16 mirrored left to right"},
        {"a teaching room again in the rooms",
         [](auto *s) { (*s)[20].room = (*s)[1].room; },
         "level 21: level 2 again"},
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

TEST(MeasureRoom, SafeFirstPushesAreThoseThatCanStillWin)
{
    struct Case {
        const char *xsb;
        int openings, safe;
        bool shut;
    };
    const Case cases[] = {
        // Between two blocks: either push first, the ball has one cell.
        {"########\n"
         "#. $@$.#\n"
         "########\n",
         2, 2, true},
        // Six pushes send no block to a dead cell, but one sends the lower
        // block up beside the upper one, frozen against the wall.
        {"#######\n"
         "#. $  #\n"
         "# $@  #\n"
         "#.    #\n"
         "#######\n",
         6, 5, false},
        // Three cells to walk is shut in; four is not.
        {"#######\n"
         "#@  $.#\n"
         "#######\n",
         1, 1, true},
        {"########\n"
         "#@   $.#\n"
         "########\n",
         1, 1, false},
    };
    for (const Case &c : cases) {
        LevelFigures figures = measure_room_xsb(c.xsb);
        ASSERT_TRUE(figures.solved) << c.xsb;
        EXPECT_EQ(figures.openings, c.openings) << c.xsb;
        EXPECT_EQ(figures.safe_pushes, c.safe) << c.xsb;
        EXPECT_EQ(figures.undecided_pushes, 0) << c.xsb;
        EXPECT_EQ(figures.shut_start, c.shut) << c.xsb;
    }
}

TEST(MeasureRoom, TurnedRoomsAreFoundWhereverPlaced)
{
    // The second room is the first turned a quarter right, drawn one
    // column further in: its shape is the same whatever the placement.
    LevelFigures first = measure_room_xsb("#####\n"
                                          "#@$.#\n"
                                          "#  ##\n"
                                          "####\n");
    LevelFigures turned = measure_room_xsb(" ####\n"
                                           " # @#\n"
                                           " # $#\n"
                                           " ##.#\n"
                                           "  ###\n");
    for (int symmetry = 0; symmetry < SYMMETRIES; symmetry++)
        EXPECT_EQ(turn_room(first.room, symmetry) == turned.room,
                  std::string(SYMMETRY_NAMES[symmetry]) ==
                      "turned a quarter right")
            << SYMMETRY_NAMES[symmetry];
    for (int symmetry = 0; symmetry < SYMMETRIES; symmetry++)
        EXPECT_EQ(turn_room(turned.room, symmetry) == first.room,
                  std::string(SYMMETRY_NAMES[symmetry]) ==
                      "turned a quarter left")
            << SYMMETRY_NAMES[symmetry];
    // The eight are all different for a room with no symmetry of its own.
    for (int a = 0; a < SYMMETRIES; a++)
        for (int b = a + 1; b < SYMMETRIES; b++)
            EXPECT_NE(turn_room(first.room, a), turn_room(first.room, b))
                << SYMMETRY_NAMES[a] << " / " << SYMMETRY_NAMES[b];
}

TEST(FamilyGaps, PlacesSinceTheLastOfTheFamily)
{
    std::vector<LevelFigures> levels(6);
    const char *families[] = {"a", "b", "a", "", "b", "a"};
    for (size_t k = 0; k < levels.size(); k++) levels[k].family = families[k];
    EXPECT_EQ(family_gaps(levels), (std::vector<int>{0, 0, 2, 0, 3, 3}));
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
