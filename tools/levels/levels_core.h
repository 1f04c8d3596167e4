// Level toolkit core: mapy.txt records, validation, push-optimal solver and
// conversion to and from the common Sokoban text format (xsb).
#ifndef DODUVEZA_LEVELS_CORE_H
#define DODUVEZA_LEVELS_CORE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Board geometry and cell codes (mirrors what the game reads)
// ---------------------------------------------------------------------------

constexpr int GRID_COLUMNS = 18;
constexpr int GRID_ROWS = 13;
constexpr int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;
constexpr int RECORD_BYTES = 730;
constexpr int RECORD_LINE_BYTES = 56;   // 18 * (digit + two blanks) + CR LF

// The part of the board the screen shows whole; walls must stay inside it.
constexpr int VISIBLE_FIRST_COLUMN = 1;
constexpr int VISIBLE_LAST_COLUMN = 16;
constexpr int VISIBLE_FIRST_ROW = 1;
constexpr int VISIBLE_LAST_ROW = 11;
constexpr int VISIBLE_COLUMNS = VISIBLE_LAST_COLUMN - VISIBLE_FIRST_COLUMN + 1;
constexpr int VISIBLE_ROWS = VISIBLE_LAST_ROW - VISIBLE_FIRST_ROW + 1;

constexpr int CODE_GROUND = 0;          // decorative, walkable
constexpr int CODE_BAR_GROUND = 1;      // decorative, backdrop of the top bar
constexpr int CODE_FLOOR = 2;
constexpr int CODE_TARGET = 3;
constexpr int CODE_WALL = 4;
constexpr int CODE_BLOCK = 5;
constexpr int CODE_START = 6;
constexpr int CODE_LARGEST_DIGIT = 9;   // a record writes one digit a cell

// Direction order used everywhere, and its LURD letters.
constexpr int DIRECTIONS = 4;
constexpr int DIR_LEFT = 0;
constexpr int DIR_UP = 1;
constexpr int DIR_RIGHT = 2;
constexpr int DIR_DOWN = 3;
constexpr std::array<int, DIRECTIONS> DIR_STEP = {-1, -GRID_COLUMNS, 1,
                                                  GRID_COLUMNS};
constexpr std::array<char, DIRECTIONS> DIR_WALK_LETTER = {'l', 'u', 'r', 'd'};
constexpr std::array<char, DIRECTIONS> DIR_PUSH_LETTER = {'L', 'U', 'R', 'D'};

inline int cell_index(int column, int row) { return row * GRID_COLUMNS + column; }
inline int cell_column(int cell) { return cell % GRID_COLUMNS; }
inline int cell_row(int cell) { return cell / GRID_COLUMNS; }

// The cell and its eight neighbours that lie on the grid.
inline std::vector<int> cells_around(int cell)
{
    std::vector<int> around;
    for (int dr = -1; dr <= 1; dr++)
        for (int dc = -1; dc <= 1; dc++) {
            int column = cell_column(cell) + dc, row = cell_row(cell) + dr;
            if (column >= 0 && row >= 0 && column < GRID_COLUMNS && row < GRID_ROWS)
                around.push_back(cell_index(column, row));
        }
    return around;
}

// One level as stored: the raw code of every cell, row-major.
struct LevelCodes {
    std::array<int, GRID_CELLS> codes{};
    std::string title;                  // xsb title or "level N"; not stored
};

// What a level means for play: walls, targets, blocks and the ball.
struct Board {
    std::array<bool, GRID_CELLS> wall{};
    std::array<bool, GRID_CELLS> target{};
    std::vector<int> blocks;            // cell indices, ascending
    int ball = -1;
    int ball_starts = 0;                // how many start codes the level holds
};

// ---------------------------------------------------------------------------
// level_file.cpp: records of mapy.txt
// ---------------------------------------------------------------------------

struct RecordRead {
    LevelCodes level;
    bool ok = false;
    std::string error;                  // why the record cannot be read
};

// Splits file bytes into records; a trailing partial record is reported in
// *trailing_bytes and otherwise ignored, as the game does.
std::vector<RecordRead> parse_level_file(const std::string &bytes,
                                         size_t *trailing_bytes);
RecordRead parse_record(const char *record, size_t size);
// Formats one 730-byte record; false when a code is not a single digit.
bool format_record(const LevelCodes &level, std::string *out);
bool read_whole_file(const std::string &path, std::string *bytes);
bool write_whole_file(const std::string &path, const std::string &bytes);

Board board_from_codes(const LevelCodes &level);
// Cells the ball can ever walk: flood fill through everything but walls.
std::vector<bool> reach_through_non_walls(const Board &board, int from,
                                          bool *touches_edge);

// ---------------------------------------------------------------------------
// validate.cpp
// ---------------------------------------------------------------------------

enum class IssueKind { error, warning };

struct Issue {
    IssueKind kind;
    std::string text;
};

std::vector<Issue> validate_level(const LevelCodes &level);
bool has_errors(const std::vector<Issue> &issues);

// ---------------------------------------------------------------------------
// solver.cpp: A* over pushes with a minimum-matching lower bound
// ---------------------------------------------------------------------------

constexpr size_t DEFAULT_STATE_LIMIT = 6000000;

enum class SolveStatus { solved, unsolvable, limit_reached, bad_board };

struct SolveResult {
    SolveStatus status = SolveStatus::bad_board;
    int pushes = 0;                     // optimal when solved
    int moves = 0;                      // of the path in lurd
    std::string lurd;
    size_t states = 0;                  // distinct positions stored
};

SolveResult solve_board(const Board &board, size_t state_limit);
// Plays lurd from the board's start; true when every step is legal and the
// position ends solved. *pushes counts the upper-case letters.
bool replay_solution(const Board &board, const std::string &lurd, int *pushes);

// Push distance from every cell to `goal` for a lone block on this layout;
// -1 where it can never get there.
std::vector<int> push_distances_to(const std::array<bool, GRID_CELLS> &wall,
                                   int goal);

// ---------------------------------------------------------------------------
// xsb.cpp
// ---------------------------------------------------------------------------

struct XsbImport {
    std::vector<LevelCodes> levels;
    std::vector<std::string> skipped;   // one message per level left out
};

XsbImport import_xsb(const std::string &text);
std::string export_xsb(const std::vector<LevelCodes> &levels);
// Centres a grid of xsb lines (already cropped) in the visible area;
// false with *why when it cannot become a level.
bool place_xsb_rows(const std::vector<std::string> &rows, LevelCodes *level,
                    std::string *why);

// ---------------------------------------------------------------------------
// generate.cpp: levels built by pulling blocks away from their targets
// ---------------------------------------------------------------------------

struct GenerateSettings {
    uint64_t seed = 1;
    int threads = 2;
    int pool_percent = 100;             // scales candidate pools for trial runs
    bool verbose = false;
    int only_band = 0;                  // 1-based; 0 makes every band
    // Designed rooms for the last band: walls and targets are kept, blocks
    // and ball are moved to the room's deepest position. Empty: random rooms.
    std::vector<LevelCodes> last_band_rooms;
};

struct GeneratedLevel {
    LevelCodes level;
    int blocks = 0;
    int pushes = 0;                     // optimal, from the pull search
};

// The whole shipped set in order of difficulty; empty with *error set when
// the forward solver disagrees with the pull search.
std::vector<GeneratedLevel> generate_levels(const GenerateSettings &settings,
                                            std::string *error);

#endif
