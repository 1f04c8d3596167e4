// The LURD notation: one table of texts with the moves they give or the
// reason each is refused, the moves found in a paste, and moves replayed
// on a board.
#include "common/lurd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For example, nested(3) is "(((l)))". It is used at LURD_GROUP_DEPTH and at one level deeper.
std::string nested(int depth)
{
    return std::string(depth, '(') + "l" + std::string(depth, ')');
}

// A count applies to the one move or group right after it, and whitespace, including \r, \v and
// \f, is skipped anywhere. Counts and totals are capped at 1000000, so "999999l2r", which would be
// 1000001 moves, is refused. Byte positions in reasons count from 1.
TEST(LurdReader, ReadsTheNotationOrSaysWhyNot)
{
    struct Case {
        std::string text;
        std::string moves; // when read
        std::string why;   // the reason's start, when refused
    } cases[] = {
        {"lurdLURD", "lurdLURD", ""},
        {"  l u\r\n r\td\v\f\n", "lurd", ""},
        {"3l2U", "lllUU", ""},
        {"1l10r", "l" + std::string(10, 'r'), ""},
        {"2(lR)d", "lRlRd", ""},
        {"2(l2(Ru))", "lRuRulRuRu", ""},
        {"( l\n) ", "l", ""},
        {nested(LURD_GROUP_DEPTH), "l", ""},
        {"1000000l", std::string(1000000, 'l'), ""},
        {std::string(LURD_TEXT_LIMIT - 1, ' ') + "U", "U", ""},
        {"", "", "no moves"},
        {" \r\n\t", "", "no moves"},
        {"lx", "", "'x' at byte 2 is no move"},
        {"l\xff", "", "byte 0xff at byte 2 is no move"},
        {std::string("l\0r", 3), "", "byte 0x00 at byte 2 is no move"},
        {"-3l", "", "'-' at byte 1 is no move"},
        {"lurd.", "", "'.' at byte 5 is no move"},
        {"0l", "", "a count of 0"},
        {"03l", "", "a count of 0"},
        {"1000001l", "", "a count above 1000000"},
        {"99999999999999999999l", "", "a count above 1000000"},
        {"3 l", "", "a count with no move right after it"},
        {"l3", "", "a count with no move right after it"},
        {"3x", "", "a count with no move right after it"},
        {"()", "", "an empty group at byte 1"},
        {"2( )", "", "an empty group"},
        {"(l", "", "a group is not closed"},
        {"l)", "", "a ) closes no group at byte 2"},
        {nested(LURD_GROUP_DEPTH + 1), "", "groups nested deeper than 8"},
        {"999999l2r", "", "more than 1000000 moves"},
        {"1000000(lr)", "", "more than 1000000 moves"},
        {"1000(1000(1000(1000(l))))", "", "more than 1000000 moves"},
        {std::string(LURD_TEXT_LIMIT, ' ') + "l", "", "longer than"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // Both outputs start as "stale" to prove read_lurd always sets them. On success why is
        // empty, and on refusal moves is empty.
        std::string moves = "stale", why = "stale";
        bool read = read_lurd(c.text, &moves, &why);
        EXPECT_EQ(read, c.why.empty());
        EXPECT_EQ(moves, c.moves);
        if (read)
            EXPECT_EQ(why, "");
        else
            EXPECT_EQ(why.substr(0, c.why.size()), c.why) << why;
    }
}

// A run is a block of move lines next to each other: \r\n becomes \n, the blank lines around it
// go, and the spaces inside stay. moves_only holds only when no other line is present, and a line
// of digits alone is not moves.
TEST(LurdReader, FindsTheLinesOfMovesInAPaste)
{
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> runs;
        bool moves_only;
    } cases[] = {
        {"moves alone", "rrdLLuR\n", {"rrdLLuR"}, true},
        {"moves over lines, blank lines around",
         "\r\n  3r2U \r\nlD\r\n\r\n",
         {"  3r2U \nlD"},
         true},
        {"a level and its solution below it",
         "; Rudd\n#####\n#@$.#\n#####\n\n2(lr)R\n",
         {"2(lr)R"},
         false},
        {"two solutions apart", "ll\n#@$.#\nrr", {"ll", "rr"}, false},
        {"a level alone", "#####\n#@$.#\n#####\n", {}, false},
        {"a line of digits is no moves", "12\n", {}, false},
        {"nothing", "", {}, false},
        {"junk on the line", "lurd?\n", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LurdInText found = find_lurd_in_text(c.text);
        EXPECT_EQ(found.runs, c.runs);
        EXPECT_EQ(found.moves_only, c.moves_only);
    }
    // The run joins "3r" and "2U" across its newline, and it reads as one text.
    std::string moves, why;
    EXPECT_TRUE(
        read_lurd(find_lurd_in_text("x\n3r\n2U\n").runs[0], &moves, &why));
    EXPECT_EQ(moves, "rrrUU");
}

// The ball, a block and its target on one row; floor below and one cell
// of floor beyond the target.
const char CORRIDOR[] = "#######\n"
                        "#@$ . #\n"
                        "#     #\n"
                        "#######\n";

// In the corridor the ball starts at column 1, the block at 2, the target at 4 and the wall at 6.
// So RR solves it, RRR pushes the block past the target, and RRRR would push it into the wall.
// "drruL" walks round the block and pushes it back one cell.
TEST(LurdReplay, PlaysLegalMovesAndRefusesTheRest)
{
    Collection collection = read_collection(CORRIDOR, sizeof CORRIDOR - 1);
    ASSERT_EQ(collection.levels.size(), 1u);
    const Board &start = collection.levels[0].board;
    ASSERT_EQ(start.blocks.size(), 1u);
    const int block = start.blocks[0];
    // The difference between two cell indexes one cell apart to the right, so the block's end is
    // its start plus steps times this.
    const int step = POSITION_STEP[DIR_RIGHT];
    struct Case {
        const char *moves;
        bool legal;
        int pushes;
        int block_steps; // how far right the block ends
        bool solved;
    } cases[] = {
        {"", true, 0, 0, false},       {"R", true, 1, 1, false},
        {"RR", true, 2, 2, true},      {"RRR", true, 3, 3, false},
        {"drruL", true, 1, -1, false}, // pushed back over the start
        {"drrul", false, 0, 0, false}, // a step into the block
        {"drU", false, 0, 0, false},   // a push into a wall
        {"r", false, 0, 0, false},     // a step into the block, too
        {"L", false, 0, 0, false},     // a push with no block
        {"u", false, 0, 0, false},     // a step into a wall
        {"RRRR", false, 0, 0, false},  // a push into a wall
        {"Rx", false, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moves);
        Board end;
        // Starts at -1 so that a legal replay must set the push count.
        int pushes = -1;
        bool legal = replay_moves(start, c.moves, &end, &pushes);
        EXPECT_EQ(legal, c.legal);
        if (!legal) continue;
        EXPECT_EQ(pushes, c.pushes);
        ASSERT_EQ(end.blocks.size(), 1u);
        EXPECT_EQ(end.blocks[0], block + c.block_steps * step);
        EXPECT_EQ(board_solved(end), c.solved);
        // A replay moves only the ball and the blocks; the walls and targets are the same as at
        // the start.
        EXPECT_EQ(end.wall, start.wall);
        EXPECT_EQ(end.target, start.target);
        // replay_solution is true only when the moves are legal and end solved, so "RRR" is legal
        // but false.
        int replayed = -1;
        EXPECT_EQ(replay_solution(start, c.moves, &replayed), c.solved);
    }
}

} // namespace
