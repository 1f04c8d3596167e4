// The lost-push check on the shipped levels: a player following a known
// solution is never told a block is stuck.
#include "level_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(StuckCheck, NeverMarksAPositionOnAKnownSolutionOfAShippedLevel)
{
    std::string bytes;
    ASSERT_TRUE(read_whole_file(SHIPPED_LEVELS, &bytes));
    std::vector<RecordRead> records = parse_level_file(bytes, nullptr);
    ASSERT_FALSE(records.empty());
    for (size_t k = 0; k < records.size(); k++) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        Board board = board_from_codes(records[k].level);
        // The solutions come from the solver, so the test follows the
        // levels whenever they are edited.
        SolveResult solved = solve_board(board, DEFAULT_STATE_LIMIT);
        ASSERT_EQ(solved.status, SolveStatus::solved);
        const std::string &solution = solved.lurd;
        StuckCheck check;
        prepare_stuck_check(board, &check);
        for (char letter : solution) {
            int direction = direction_of_letter(letter);
            board.ball += POSITION_STEP[direction];
            if (letter != DIR_PUSH_LETTER[direction]) continue;
            for (int &block : board.blocks)
                if (block == board.ball) block += POSITION_STEP[direction];
            std::sort(board.blocks.begin(), board.blocks.end());
            ASSERT_TRUE(find_stuck_blocks(check, board).empty())
                << "after the push ending at column " << position_column(board.ball)
                << ", row " << position_row(board.ball);
        }
    }
}

} // namespace
