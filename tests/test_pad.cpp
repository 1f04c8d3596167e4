// The gamepad through the input record the keys fill: each button and
// direction means its key, held directions repeat as held arrows do, and
// the level select's highlight steps over the reached cells.
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Flattens the input record into one arrow plus the six flags, so each case compares every field a
// pad could have set.
struct Meaning {
    int arrow; // the one arrow held, DIR_NONE for none
    bool enter, undo, redo, hint, restart, menu;
};

// Scans the directions from DIR_RIGHT to DIR_DOWN. The first held arrow sets arrow to its
// direction, and any second one turns it to -1. With right and up both held the result is -1, so a
// case expecting DIR_RIGHT fails instead of passing on one of two arrows.
Meaning meaning_of(const InputState &in)
{
    int arrow = DIR_NONE;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        if (in.arrow[d]) arrow = arrow == DIR_NONE ? d : -1; // -1: several
    return {arrow, in.enter, in.undo, in.redo, in.hint, in.restart, in.menu};
}

// Starts from a default PadState and sets a single button. The "nothing" case checks that a
// default PadState means nothing pressed.
PadState pad_with_button(int b)
{
    PadState p;
    p.button[b] = true;
    return p;
}

// hat chooses whether x and y land on the hat or on the analogue stick. The other pair keeps its
// default, so each case exercises one source only.
PadState pad_with_stick(float x, float y, bool hat)
{
    PadState p;
    (hat ? p.hat_x : p.stick_x) = x;
    (hat ? p.hat_y : p.stick_y) = y;
    return p;
}

} // namespace

// The table pairs each pad state with the one meaning it must produce. The cases pin down several
// rules: button 4 means nothing, and a hat at (1, -1) gives right, so on equal axes the horizontal
// one wins. The stick's larger axis decides the direction, as (-0.8, 0.6) gives left. A stick
// offset of 0.5 counts as pressed while 0.45 does not, so drift stays silent.
TEST(Pad, EachButtonAndDirectionMeansItsKey)
{
    struct Case {
        const char *what;
        PadState pad;
        Meaning meant;
    } cases[] = {
        {"nothing",
         PadState(),
         {DIR_NONE, false, false, false, false, false, false}},
        {"A",
         pad_with_button(PAD_BUTTON_A),
         {DIR_NONE, true, false, false, false, false, false}},
        {"B",
         pad_with_button(PAD_BUTTON_B),
         {DIR_NONE, false, true, false, false, false, false}},
        {"X",
         pad_with_button(PAD_BUTTON_X),
         {DIR_NONE, false, false, true, false, false, false}},
        {"Y",
         pad_with_button(PAD_BUTTON_Y),
         {DIR_NONE, false, false, false, true, false, false}},
        {"Back",
         pad_with_button(PAD_BUTTON_BACK),
         {DIR_NONE, false, false, false, false, true, false}},
        {"Start",
         pad_with_button(PAD_BUTTON_START),
         {DIR_NONE, false, false, false, false, false, true}},
        {"shoulder",
         pad_with_button(4),
         {DIR_NONE, false, false, false, false, false, false}},
        {"hat right",
         pad_with_stick(1, 0, true),
         {DIR_RIGHT, false, false, false, false, false, false}},
        {"hat left",
         pad_with_stick(-1, 0, true),
         {DIR_LEFT, false, false, false, false, false, false}},
        {"hat up",
         pad_with_stick(0, -1, true),
         {DIR_UP, false, false, false, false, false, false}},
        {"hat down",
         pad_with_stick(0, 1, true),
         {DIR_DOWN, false, false, false, false, false, false}},
        {"hat diagonal: the larger",
         pad_with_stick(1, -1, true),
         {DIR_RIGHT, false, false, false, false, false, false}},
        {"stick down",
         pad_with_stick(0.1f, 0.9f, false),
         {DIR_DOWN, false, false, false, false, false, false}},
        {"stick mostly left",
         pad_with_stick(-0.8f, 0.6f, false),
         {DIR_LEFT, false, false, false, false, false, false}},
        {"stick at rest drift",
         pad_with_stick(0.3f, -0.45f, false),
         {DIR_NONE, false, false, false, false, false, false}},
        {"stick half-way",
         pad_with_stick(0.5f, 0, false),
         {DIR_RIGHT, false, false, false, false, false, false}},
        {"d-pad button left",
         pad_with_button(PAD_BUTTON_DPAD_LEFT),
         {DIR_LEFT, false, false, false, false, false, false}},
        {"d-pad button right",
         pad_with_button(PAD_BUTTON_DPAD_RIGHT),
         {DIR_RIGHT, false, false, false, false, false, false}},
        {"d-pad button up",
         pad_with_button(PAD_BUTTON_DPAD_UP),
         {DIR_UP, false, false, false, false, false, false}},
        {"d-pad button down",
         pad_with_button(PAD_BUTTON_DPAD_DOWN),
         {DIR_DOWN, false, false, false, false, false, false}},
    };
    // Each case reads into a fresh InputState, so nothing carries over between cases. A failure is
    // labelled with the case's name.
    for (const Case &c : cases) {
        InputState in;
        read_pad_state(c.pad, &in);
        Meaning got = meaning_of(in);
        EXPECT_EQ(got.arrow, c.meant.arrow) << c.what;
        EXPECT_EQ(got.enter, c.meant.enter) << c.what;
        EXPECT_EQ(got.undo, c.meant.undo) << c.what;
        EXPECT_EQ(got.redo, c.meant.redo) << c.what;
        EXPECT_EQ(got.hint, c.meant.hint) << c.what;
        EXPECT_EQ(got.restart, c.meant.restart) << c.what;
        EXPECT_EQ(got.menu, c.meant.menu) << c.what;
    }
}

// Reading the pad only sets flags and never clears them. Up and undo, already held as keys,
// survive, and A adds enter. The DIR_NONE slot must stay false.
TEST(Pad, AddsToTheKeysAndNeverTakesThemAway)
{
    InputState in;
    in.arrow[DIR_UP] = true;
    in.undo = true;
    read_pad_state(pad_with_button(PAD_BUTTON_A), &in);
    EXPECT_TRUE(in.arrow[DIR_UP]);
    EXPECT_TRUE(in.undo);
    EXPECT_TRUE(in.enter);
    EXPECT_FALSE(in.arrow[DIR_NONE]);
}

// A held d-pad walks on cell after cell, as a held arrow does: the rules
// see only the record.
TEST(Pad, HeldDirectionRepeatsLikeAHeldArrow)
{
    // The expected 2 + moves shows the ball starts at column 2, with four free cells to its right.
    set_board({"#######", "#@    #", "#######"});
    reset_move_state();
    release_all_keys();
    // The hat is written once into game.input, the same record the keys fill. It stays held
    // through every run_move that follows, just as a held arrow key would.
    read_pad_state(pad_with_stick(1, 0, true), &game.input);
    // Three moves take the ball to columns 3, 4 and 5.
    for (int moves = 1; moves <= 3; moves++) {
        run_move();
        EXPECT_EQ(game.play.ball_column, 2 + moves);
    }
    // Releasing keeps the held right arrow from leaking into later tests.
    release_all_keys();
}

// The cases imply rows of ten levels. Level 10 cannot step right to 11, and level 11 cannot step
// left to 10. Down adds ten, as 2 goes to 12. A target past the reached level goes to ZONE_BACK
// instead, as 3 does with 12 reached. Up from ZONE_BACK goes to the first cell of the last reached
// row: 21 with 23 reached, 1 with 5 reached.
TEST(Pad, LevelSelectHighlightStepsOverReachedCells)
{
    struct Case {
        int chosen, direction, current, reached, expected;
    } cases[] = {
        {ZONE_NONE, DIR_NONE, 7, 12, ZONE_NONE}, // nothing pressed yet
        {ZONE_NONE, DIR_DOWN, 7, 12, 7}, // first press: the level in view
        {ZONE_NONE, DIR_LEFT, 0, 12, 1},
        {7, DIR_RIGHT, 7, 12, 8},
        {7, DIR_LEFT, 7, 12, 6},
        {1, DIR_LEFT, 1, 12, 1},     // the grid's edge
        {10, DIR_RIGHT, 10, 12, 10}, // no wrap to the next row
        {11, DIR_LEFT, 11, 12, 11},
        {12, DIR_RIGHT, 12, 12, 12}, // past the reached
        {2, DIR_DOWN, 2, 12, 12},
        {3, DIR_DOWN, 3, 12, ZONE_BACK}, // 13 not reached
        {13, DIR_UP, 13, 20, 3},
        {3, DIR_UP, 3, 20, 3},
        {ZONE_BACK, DIR_UP, 1, 23, 21},
        {ZONE_BACK, DIR_DOWN, 1, 23, ZONE_COLLECTIONS},
        {ZONE_COLLECTIONS, DIR_DOWN, 1, 23, ZONE_COLLECTIONS},
        {ZONE_COLLECTIONS, DIR_LEFT, 1, 23, ZONE_COLLECTIONS},
        {ZONE_COLLECTIONS, DIR_UP, 1, 23, ZONE_BACK},
        {ZONE_BACK, DIR_LEFT, 1, 5, ZONE_BACK},
        {ZONE_BACK, DIR_UP, 1, 5, 1},
        {40, DIR_DOWN, 40, 50, 50},
        {50, DIR_DOWN, 50, 50, ZONE_BACK},
    };
    // The failure message names chosen, direction and reached. The current level is not printed,
    // so it must be looked up in the table.
    for (const Case &c : cases)
        EXPECT_EQ(
            step_level_choice(c.chosen, c.direction, c.current, c.reached),
            c.expected)
            << c.chosen << " dir " << c.direction << " reached " << c.reached;
}
