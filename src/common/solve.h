// The library the game and the level tools share: a level as walls,
// targets, blocks and the ball; the reader of the common text format in
// which players share levels; the push-optimal solver; and the cheap check
// for blocks that can never reach a target. No Allegro here: the tools and
// the tests link it without a display.
#ifndef DODUVEZA_SOLVE_H
#define DODUVEZA_SOLVE_H

#include "../board/level_format.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// A position. A board carries its own columns and rows, walls included, up
// to MOST_BOARD_COLUMNS by MOST_BOARD_ROWS; its cells are numbered row
// first (row * columns + column), so on the game's 18 by 13 board a cell is
// its record position (record_position()). A block or the ball may stand on
// a target.
// ---------------------------------------------------------------------------

// The largest level the library holds: far past what the screen shows, and
// as large as the oversize puzzles players share.
constexpr int MOST_BOARD_COLUMNS = 64;
constexpr int MOST_BOARD_ROWS = 64;
constexpr int MOST_BOARD_CELLS = MOST_BOARD_COLUMNS * MOST_BOARD_ROWS;

// Column and row of a cell of the game's 18 by 13 board.
inline int position_column(int position)
{
    return position % BOARD_COLUMNS;
}
inline int position_row(int position)
{
    return position / BOARD_COLUMNS;
}

// One step in each direction on a board `columns` wide, indexed by
// DIR_NONE..DIR_DOWN; a level's walls keep a step from leaving the grid.
constexpr int cell_step(int columns, int direction)
{
    return DIRECTION_ROW_STEP[direction] * columns +
           DIRECTION_COLUMN_STEP[direction];
}

// The steps on the game's 18 by 13 board.
constexpr std::array<int, DIRECTIONS + 1> POSITION_STEP = {
    cell_step(BOARD_COLUMNS, DIR_NONE), cell_step(BOARD_COLUMNS, DIR_RIGHT),
    cell_step(BOARD_COLUMNS, DIR_LEFT), cell_step(BOARD_COLUMNS, DIR_UP),
    cell_step(BOARD_COLUMNS, DIR_DOWN)};
// LURD letters of a step and of a push, indexed the same way.
constexpr std::array<char, DIRECTIONS + 1> DIR_WALK_LETTER = {'?', 'r', 'l',
                                                              'u', 'd'};
constexpr std::array<char, DIRECTIONS + 1> DIR_PUSH_LETTER = {'?', 'R', 'L',
                                                              'U', 'D'};

// The direction of a LURD letter, step or push; DIR_NONE for any other.
inline int direction_of_letter(char letter)
{
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        if (letter == DIR_WALK_LETTER[d] || letter == DIR_PUSH_LETTER[d])
            return d;
    return DIR_NONE;
}

// A board made without a size is the game's 18 by 13 board; make_board
// gives any other. wall and target hold one flag a cell.
struct Board {
    int columns = BOARD_COLUMNS;
    int rows = BOARD_ROWS;
    std::vector<bool> wall = std::vector<bool>(BOARD_CELLS, false);
    std::vector<bool> target = std::vector<bool>(BOARD_CELLS, false);
    std::vector<int> blocks; // cell indices, ascending
    int ball = -1;
    int ball_starts = 0; // how many balls the level holds
};

// An empty board of that size (no wall, no target, no ball).
Board make_board(int columns, int rows);

inline int count_cells(const Board &board)
{
    return board.columns * board.rows;
}

// ---------------------------------------------------------------------------
// collection.cpp: the common text format (its grammar and failure rules
// stand at the top of that file)
// ---------------------------------------------------------------------------

// The format's cells, one set for its reader here and the tools' writer.
constexpr char XSB_WALL = '#';
constexpr char XSB_BLOCK = '$';
constexpr char XSB_TARGET = '.';
constexpr char XSB_BLOCK_ON_TARGET = '*';
constexpr char XSB_BALL = '@';
constexpr char XSB_BALL_ON_TARGET = '+';
constexpr char XSB_FLOOR = ' ';
// Also floor on reading; written as a space.
constexpr char XSB_FLOOR_DASH = '-', XSB_FLOOR_UNDERSCORE = '_';

struct CollectionLevel {
    std::string title;              // `;` line above it or its Title:
    std::string author;             // Author: line, may be empty
    std::string comment;            // Comment: lines, may be empty
    std::vector<std::string> notes; // `;` lines above the title, in order
    std::vector<std::string> rows;  // as read, runs expanded, floor ' '
    bool playable = false;
    // Placed, closed and sound, maybe larger than the screen: the tools
    // solve it; only `playable` ones fit the screen as well.
    bool solvable = false;
    // On the game's 18 by 13 board, centred as the game places it; false for
    // a larger level, whose board is its own size (walls included).
    bool on_game_board = false;
    std::string why; // one line, when not playable
    // Placed as on_game_board says; also filled (ball_starts 1) for a level
    // that has one ball and is closed but is refused for what it holds, so a
    // tool can say more about it.
    Board board;
};

struct Collection {
    std::string title; // the file's Title: before any level
    std::string author;
    std::vector<CollectionLevel> levels; // every level found, playable or not
};

Collection read_collection(const char *bytes, size_t size);
// False with *why (naming the reason, not the file) when it cannot be read;
// a file over 16 MB is refused unread.
bool read_collection_file(const std::string &path, Collection *collection,
                          std::string *why);
int count_playable_levels(const Collection &collection);
// The cells the ball can walk to with the blocks taken away: the floor
// inside the walls, where everything else is ground.
std::vector<bool> inside_walls(const Board &board);
// The board back in the format's characters, cut to the box of its walls,
// every row as wide as the box (ground and floor are both a space).
std::vector<std::string> draw_board_rows(const Board &board);

// ---------------------------------------------------------------------------
// solver.cpp: A* over pushes with a minimum-matching lower bound
// ---------------------------------------------------------------------------

constexpr size_t DEFAULT_STATE_LIMIT = 6000000;
// The hint's searches: positions stored in all (as many as the memory
// bound lets them, whichever comes first) and the bound on their memory.
constexpr size_t DEFAULT_HINT_STATES = 16000000;
constexpr size_t MOST_HINT_BYTES = size_t(1) << 30;

// limit_reached: the state or the time limit; stopped: the stop flag.
enum class SolveStatus {
    solved,
    unsolvable,
    limit_reached,
    stopped,
    bad_board
};

struct SolveLimits {
    size_t most_states = DEFAULT_STATE_LIMIT;
    double seconds = 0;                      // 0: no time limit
    const std::atomic<bool> *stop = nullptr; // set from outside to stop
    // False: when the push-optimal search has used its share of the time
    // and positions, searches that settle for more pushes take the rest
    // (each within most_states); the hint, which wants some way on.
    bool fewest_pushes = true;
    // Without fewest pushes asked for: the positions of all the searches
    // stay within MOST_HINT_BYTES, whatever most_states says; and this many
    // searches run at once, each on a thread of its own and with a weight
    // of its own, sharing the positions; the first to finish answers.
    // 0: one for every core but one (the game's), at least one.
    int threads = 0;
    // Pushes never made: bit 1 << d of a cell forbids pushing a block that
    // stands there in direction d. The tools prove that a level needs a
    // move by forbidding it; all clear, as by default, forbids nothing.
    std::vector<uint8_t> forbidden_pushes; // per cell; empty: none
};

struct SolveResult {
    SolveStatus status = SolveStatus::bad_board;
    int pushes = 0;     // the fewest when `fewest`
    bool fewest = true; // false: found by a later pass
    int moves = 0;      // of the path in lurd
    std::string lurd;   // lower case a step, upper a push
    size_t states = 0;  // distinct positions stored
};

SolveResult solve_board(const Board &board, const SolveLimits &limits);
SolveResult solve_board(const Board &board, size_t state_limit);
// Plays lurd from the board's start; true when every step is legal and the
// position ends solved. *pushes counts the upper-case letters.
bool replay_solution(const Board &board, const std::string &lurd, int *pushes);
// Fewest pushes with each block taken alone to a target of its own (the
// others gone, the ball where it starts), the blocks given to the targets
// in the cheapest way; 0 when some block can reach no target alone. The
// level's pushes over this are its detour: what the blocks cost each other.
int lone_pushes(const Board &board);
// Push distance from every cell to `goal` for a lone block on a board
// `columns` wide with these walls; -1 where it can never get there.
std::vector<int> push_distances_to(const std::vector<bool> &wall, int columns,
                                   int goal);

// ---------------------------------------------------------------------------
// stuck.cpp: blocks that a push has lost for good, cheap enough for a frame
// ---------------------------------------------------------------------------

struct StuckCheck {
    int columns = 0, rows = 0; // of the board it was prepared for
    std::vector<bool> dead;    // off target, no push reaches one
    std::vector<bool> wall;    // and everything the ball never walks
    std::vector<bool> target;
    // Wall lines, across [0] and up-down [1]: stretches along a wall, closed
    // at both ends, that a block never leaves. Line number + 1, 0 for none.
    std::array<std::vector<short>, 2> line;
    std::vector<int> line_targets; // targets on each line
    bool open = false;             // walls with a gap: nothing checked
};

// Once per level: the walls and targets do not change in play.
void prepare_stuck_check(const Board &board, StuckCheck *check);
// The blocks of `board` (cells) that can never reach a target: on a dead
// cell, or frozen with walls and other blocks while off target, or one too
// many on a wall line. Empty when the position shows no such loss.
std::vector<int> find_stuck_blocks(const StuckCheck &check, const Board &board);
// The rules one by one, for a search that asks after each push (occupied:
// the cells holding blocks). True when the block at `cell` is frozen with a
// block off target; *frozen is its group.
bool frozen_off_target(const StuckCheck &check,
                       const std::vector<bool> &occupied, int cell,
                       std::vector<int> *frozen);
// True when a wall line through `cell` holds more blocks than targets.
bool wall_line_overfull(const StuckCheck &check,
                        const std::vector<bool> &occupied, int cell);

#endif
