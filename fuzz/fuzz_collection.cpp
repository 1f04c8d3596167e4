// Any bytes as a collection in the common text format: the reader must
// finish, and every level it calls playable must be one the game can play:
// one ball, as many blocks as targets, all inside the visible area and
// closed in by walls.
//
// Input: the file's bytes as they are.
#include "common/solve.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

bool in_visible_area(int cell)
{
    int column = position_column(cell), row = position_row(cell);
    return column >= VISIBLE_FIRST_COLUMN && column <= VISIBLE_LAST_COLUMN &&
           row >= VISIBLE_FIRST_ROW && row <= VISIBLE_LAST_ROW;
}

void check_playable(const CollectionLevel &level)
{
    const Board &board = level.board;
    check(level.why.empty(), "a playable level has no reason against it");
    check(level.on_game_board && board.columns == BOARD_COLUMNS &&
              board.rows == BOARD_ROWS,
          "a playable level is on the game's board");
    check(board.ball_starts == 1 && board.ball >= 0 && board.ball < BOARD_CELLS,
          "one ball on the board");
    check(!board.wall[(size_t)board.ball], "the ball is not in a wall");
    check(!board.blocks.empty(), "at least one block");
    check(std::is_sorted(board.blocks.begin(), board.blocks.end()) &&
              std::adjacent_find(board.blocks.begin(), board.blocks.end()) ==
                  board.blocks.end(),
          "blocks ascending, one a cell");
    std::vector<bool> inside = inside_walls(board);
    int targets = 0;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        // The ball's area spills over the board when the walls have a gap.
        if (inside[(size_t)cell] || board.wall[(size_t)cell])
            check(in_visible_area(cell),
                  "walls close the level in the visible area");
        if (board.target[(size_t)cell]) {
            check(inside[(size_t)cell], "targets inside the walls");
            targets++;
        }
    }
    for (int block : board.blocks) {
        check(block >= 0 && block < BOARD_CELLS && inside[(size_t)block],
              "blocks inside the walls");
    }
    check(targets == (int)board.blocks.size(), "as many targets as blocks");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Collection collection = read_collection((const char *)data, size);
    int playable = 0;
    for (const CollectionLevel &level : collection.levels) {
        check(level.rows.size() <= (size_t)MOST_BOARD_ROWS, "rows are bounded");
        for (const std::string &row : level.rows)
            check(row.size() <= (size_t)MOST_BOARD_COLUMNS, "a row is bounded");
        check(level.why.find('\n') == std::string::npos,
              "the reason is one line");
        if (level.playable) {
            check_playable(level);
            playable++;
        } else if (level.solvable) {
            // Larger than the screen: closed inside the board's outer ring,
            // on the game's board when it fits there.
            const Board &board = level.board;
            check(board.columns <= MOST_BOARD_COLUMNS &&
                      board.rows <= MOST_BOARD_ROWS &&
                      (int)board.wall.size() == count_cells(board),
                  "a level is at most the largest board");
            check(level.on_game_board == (board.columns == BOARD_COLUMNS &&
                                          board.rows == BOARD_ROWS),
                  "the flag says which board holds it");
            std::vector<bool> inside = inside_walls(board);
            for (int cell = 0; cell < count_cells(board); cell++) {
                int column = cell % board.columns, row = cell / board.columns;
                if (inside[(size_t)cell])
                    check(column > 0 && row > 0 && column < board.columns - 1 &&
                              row < board.rows - 1,
                          "a level for the tools is closed inside the board");
            }
            check(!level.why.empty(), "a level too large to play says why");
        } else {
            check(!level.why.empty(), "a refused level says why");
        }
    }
    check(playable == count_playable_levels(collection), "the count agrees");
    return 0;
}
