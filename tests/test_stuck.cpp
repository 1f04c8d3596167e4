// The lost-push check on the classic cases, drawn in the common format with
// `x` for each block the check must mark (read as a block).
#include "common/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One case: `name` labels a failure through SCOPED_TRACE, and `level` is the level text in which
// `x` is a block the check must mark, while `$` or `*` is a block it must leave alone.
struct StuckCase {
    const char *name;
    const char *level;
};

const StuckCase CASES[] = {
    {"a block in a corner off target", "#####\n#x .#\n# @ #\n#####\n"},
    {"a block on a target in a corner, another free beside the wall",
     "######\n#*   #\n# @$.#\n######\n"},
    {"a block along a wall whose stretch has no target",
     "#######\n#  x  #\n#     #\n#@   .#\n#######\n"},
    {"a block along a wall with a target further along it",
     "#######\n# $  .#\n#     #\n#  @  #\n#######\n"},
    {"a two by two square of blocks in the open",
     "########\n#      #\n# xx   #\n# xx   #\n#      #\n# .... #\n#  @   #\n########\n"},
    {"two blocks side by side against a wall, targets on that wall",
     "########\n#. xx .#\n#      #\n#  @   #\n########\n"},
    {"a square of walls and blocks with one block on its target",
     "#######\n# *x  #\n#    .#\n# @   #\n#######\n"},
    {"a wall line with two blocks and one target",
     "########\n#. x x #\n#      #\n#@    .#\n########\n"},
    {"blocks free in the middle",
     "#######\n#     #\n# $$  #\n#  .. #\n# @   #\n#######\n"},
    {"a square of blocks and a wall line in a room wider than the board",
     "##########################\n#  x x         .         #\n#                        #\n"
     "#   xx     $       .... .#\n#   xx     @            .#\n##########################\n"},
};

TEST(StuckCheck, MarksExactlyTheBlocksThatCanNeverReachATarget)
{
    for (const StuckCase &c : CASES) {
        SCOPED_TRACE(c.name);
        std::string text = c.level;
        // The reader gets plain blocks; the expected cells are read further down from the
        // untouched `c.level`, where the `x` marks survive.
        std::replace(text.begin(), text.end(), 'x', '$');
        Collection collection = read_collection(text.data(), text.size());
        ASSERT_EQ(collection.levels.size(), 1u);
        const Board &board = collection.levels[0].board;
        // A level that fails to load prints the reader's reason, and the ASSERT ends the test
        // before an unfit board is checked.
        ASSERT_EQ(board.ball_starts, 1) << collection.levels[0].why;

        // Every case's rows start at their left wall, so the text's cells
        // map to the board by the centring offset alone (none on a board of
        // the level's own size).
        std::vector<std::string> rows;
        size_t width = 0;
        // Splits the text at each newline; every case ends with one, so the last row also ends at
        // a found newline, and `width` ends as the longest row.
        for (size_t start = 0;
             start < std::char_traits<char>::length(c.level);) {
            size_t end = std::string(c.level).find('\n', start);
            rows.push_back(std::string(c.level).substr(start, end - start));
            width = std::max(width, rows.back().size());
            start = end + 1;
        }
        bool centred = collection.levels[0].on_game_board;
        // Centring splits the spare visible columns and rows in two, rounding down: a 5-column
        // level in a visible area 4 columns wider starts 2 columns past VISIBLE_FIRST_COLUMN.
        int left =
            centred ? VISIBLE_FIRST_COLUMN + (VISIBLE_COLUMNS - (int)width) / 2
                    : 0;
        int top =
            centred ? VISIBLE_FIRST_ROW + (VISIBLE_ROWS - (int)rows.size()) / 2
                    : 0;
        std::vector<int> expected;
        for (int r = 0; r < (int)rows.size(); r++)
            for (int col = 0; col < (int)rows[(size_t)r].size(); col++)
                if (rows[(size_t)r][(size_t)col] == 'x')
                    expected.push_back((top + r) * board.columns + left + col);
        // EXPECT_EQ on vectors compares element by element in order, so the check's list must also
        // come out in ascending cell order.
        std::sort(expected.begin(), expected.end());

        StuckCheck check;
        prepare_stuck_check(board, &check);
        EXPECT_EQ(find_stuck_blocks(check, board), expected);
    }
}

TEST(StuckCheck, AnUnpreparedCheckOrAnOpenLevelMarksNothing)
{
    const std::string text = "#####\n#$ .#\n# @ #\n#####\n";
    Board board = read_collection(text.data(), text.size()).levels[0].board;
    // The block sits in a corner off target, yet a default StuckCheck that was never prepared
    // marks nothing.
    EXPECT_TRUE(find_stuck_blocks(StuckCheck{}, board).empty());
    // The ball stands at column 2 of `# @ #`, so ball + 1 is floor and ball + 2 is the right wall;
    // clearing both opens the room before the check is prepared.
    board.wall[(size_t)board.ball + 1] = false; // a gap in the right wall
    board.wall[(size_t)board.ball + 2] = false;
    StuckCheck check;
    prepare_stuck_check(board, &check);
    EXPECT_TRUE(find_stuck_blocks(check, board).empty());
}

} // namespace
