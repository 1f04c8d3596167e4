// Level toolkit core: mapy.txt records, validation, measuring, generating
// and conversion to and from the common Sokoban text format (xsb).
#ifndef DODUVEZA_LEVELS_CORE_H
#define DODUVEZA_LEVELS_CORE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../../src/common/solve.h"

// Board geometry: level_format.h defines grid, record, codes and directions,
// and the shared level library (solve.h) the board, the steps in record
// positions (row-major, as the file is written), the reader of the common
// format and the solver.

// The cell and its eight neighbours that lie on the grid.
inline std::vector<int> cells_around(int cell)
{
    std::vector<int> around;
    for (int dr = -1; dr <= 1; dr++)
        for (int dc = -1; dc <= 1; dc++) {
            int column = position_column(cell) + dc,
                row = position_row(cell) + dr;
            if (column >= 0 && row >= 0 && column < BOARD_COLUMNS &&
                row < BOARD_ROWS)
                around.push_back(record_position(column, row));
        }
    return around;
}

// One level as stored: the raw code of every cell, row-major.
struct LevelCodes {
    std::array<int, BOARD_CELLS> codes{};
    std::string title; // xsb title or "level N"; not stored
};

// ---------------------------------------------------------------------------
// level_file.cpp: records of mapy.txt
// ---------------------------------------------------------------------------

struct RecordRead {
    LevelCodes level;
    bool ok = false;
    std::string error; // why the record cannot be read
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
// measure.cpp: the figures a level is judged by, and the set's rules
// ---------------------------------------------------------------------------

constexpr int TEACHING_LEVELS = 10;
constexpr int TEACHING_MOST_BLOCKS = 3;
constexpr int MOST_FORCED_OPENING = 1; // pushes with no choice from the start
constexpr int SET_MOST_SEALED_STARTS = 3;
constexpr int SET_MOST_FILLER_BLOCKS = 2;
constexpr int SET_MOST_UNUSED_POCKETS = 15;
// After the teaching levels every level makes the player think beyond
// carrying each block home: detour at least LEAST_DETOUR, the middle level
// at least MEDIAN_LEAST_DETOUR; the set stays compact.
constexpr double LEAST_DETOUR = 1.25;
constexpr double MEDIAN_LEAST_DETOUR = 1.5;
constexpr int CROWDED_BLOCKS = 5; // a level this full is a crowd
constexpr int SET_MOST_CROWDED_LEVELS = 10;
constexpr int MOST_BLOCKS = 6;
constexpr int MEDIAN_MOST_PUSHES = 35;
constexpr int MOST_MOVES = 250;
constexpr int SET_MOST_SPARE_FLOOR = 20;
constexpr int MOST_FAMILY_RUN = 2; // levels of one family in a row
// Levels of one family stand more than FAMILY_LEAST_GAP places apart, and
// no family holds more than FAMILY_MOST_LEVELS.
constexpr int FAMILY_LEAST_GAP = 3;
constexpr int FAMILY_MOST_LEVELS = 4;
// A start is shut in when the ball reaches at most SHUT_MOST_CELLS cells,
// its own included, without pushing; the last levels, from
// LATE_FIRST_LEVEL to LATE_LAST_LEVEL (1-based), hold at most
// SET_MOST_LATE_SHUT_STARTS of them.
constexpr int SHUT_MOST_CELLS = 3;
constexpr int LATE_FIRST_LEVEL = 42, LATE_LAST_LEVEL = 50;
constexpr int SET_MOST_LATE_SHUT_STARTS = 2;
// Of the levels after the teaching ones, up to ROOMS_LAST_LEVEL, at least
// one in READING_SHARE opens with READING_LEAST_SAFE safe first pushes or
// more: the player reads the room before the first push.
constexpr int ROOMS_LAST_LEVEL = 50;
constexpr int READING_LEAST_SAFE = 2;
constexpr int READING_SHARE = 3;
// Each safe first push is proven by a solve of the position it leaves,
// given this many times the level's own search, at least the floor: an
// unsafe push is only known once its search is exhausted.
constexpr size_t SAFE_SEARCH_SHARE = 4;
constexpr size_t SAFE_SEARCH_FLOOR = 1000000;
// Spare floor re-solves a level once per cell its best solution enters;
// each search may take this many times the level's own, at least the floor.
constexpr size_t SPARE_SEARCH_SHARE = 4;
constexpr size_t SPARE_SEARCH_FLOOR = 20000;
// A block pushed at most this often, in a level of at least this many
// blocks, is filler: it hardly takes part.
constexpr int FILLER_MOST_PUSHES = 1;
constexpr size_t FILLER_LEAST_BLOCKS = 3;

struct LevelFigures {
    bool solved = false;
    int blocks = 0;
    int pushes = 0;            // fewest possible
    int moves = 0;             // of that solution, shortest walks
    size_t states = 0;         // positions the solver searched
    bool sealed_start = false; // the ball cannot step without pushing
    bool shut_start = false;   // at most SHUT_MOST_CELLS to walk at the start
    int openings = 0;          // first pushes that are not dead at once
    int forced_opening = 0;    // pushes from the start with no choice
    int block_changes = 0;     // pushes moving another block than the last
    int filler_blocks = 0;     // blocks pushed at most once
    std::vector<int> unused_pockets; // dead-end floor cells never entered
    // The walls, targets, blocks and ball cut to the walls' box, in the
    // common format's characters: the room's shape up to placement.
    std::vector<std::string> room;
    // Measured by measure_room:
    int lone_pushes = 0;              // each block alone to its own target
    double detour = 0;                // pushes / lone_pushes
    std::vector<int> bare_walls;      // walls with no floor among 8 neighbours
    std::vector<int> enclosed_ground; // open cells walled off from everyone
    std::vector<int> spare_floor;     // floor that can be walled, same pushes
    int safe_pushes = 0;              // first pushes after which it can be won
    int undecided_pushes = 0;         // first pushes whose solve gave up
    std::string family;               // the designer's tag, from the sources
    // From the proof lines of the sources:
    int proofs = 0;                       // proof lines read
    std::vector<std::string> proof_fails; // one line per proof not holding
};

// Figures of a level from its board and the solver's answer; the solution
// counts only when the level was solved.
LevelFigures measure_level(const Board &board, const SolveResult &result);
// The figures of the room's shape that need the solver again: detour
// (each block solved alone, best assignment of blocks to targets), bare
// walls, enclosed ground, spare floor and safe first pushes. `figures`
// comes from measure_level on the same board; the level must be solved.
void measure_room(const Board &board, const SolveResult &result,
                  LevelFigures *figures);
double median_of(std::vector<double> values);
// The designer's family tag in a level's title: the word in the first
// [brackets]; empty when there is none.
std::string family_of_title(const std::string &title);
// How many places each level stands after the level before it of its
// family; 0 for the first of a family and for a level with none.
std::vector<int> family_gaps(const std::vector<LevelFigures> &levels);
// The room turned or mirrored: `symmetry` 0 to 7, 0 leaving it as it is.
constexpr int SYMMETRIES = 8;
std::vector<std::string> turn_room(const std::vector<std::string> &room,
                                   int symmetry);
extern const char *const SYMMETRY_NAMES[SYMMETRIES];
// One line per rule the set breaks, empty when it keeps them all.
std::vector<std::string> judge_set(const std::vector<LevelFigures> &levels);

// ---------------------------------------------------------------------------
// proof.cpp: the proof lines of the sources (grammar atop that file)
// ---------------------------------------------------------------------------

struct ProofLine {
    std::string text; // as written after `Proof:`
    // The move forbidden, on the board the level is placed on, as
    // SolveLimits::forbidden_pushes holds it.
    std::vector<uint8_t> forbidden; // a cell each, sized as the board
};

struct LevelProofs {
    std::vector<ProofLine> proofs;   // the lines read
    std::vector<std::string> errors; // one per line refused, quoting it
};

// The proof lines of every level of an xsb text, by the reader's numbering.
std::vector<LevelProofs> read_level_proofs(const char *bytes, size_t size);

// holds: the level cannot be won without the move, proven by an exhausted
// search; undecided: the search gave up first.
enum class ProofVerdict { holds, fails, undecided };

struct ProofCheck {
    ProofVerdict verdict = ProofVerdict::undecided;
    SolveResult result; // of the solve with the move forbidden
};

ProofCheck check_proof(const Board &board, const ProofLine &proof,
                       size_t state_limit);
// One line saying why a proof that does not hold fails.
std::string proof_failure(const ProofLine &proof, const ProofCheck &check);

// ---------------------------------------------------------------------------
// simplify.cpp
// ---------------------------------------------------------------------------

// Inner walls are only tried in levels the solver finishes within this many
// positions, and the opened walls together may not shrink the search below
// 1/SHARE of it.
constexpr size_t SIMPLIFY_MOST_STATES = 200000;
constexpr size_t SIMPLIFY_STATE_SHARE = 2;

struct SimplifyReport {
    bool solved = false; // nothing is changed when not
    int pockets_filled = 0;
    int walls_opened = 0;
};

// Fills the dead-end pockets no best solution enters, then opens inner
// walls whose removal keeps the fewest pushes, the block changes and the
// opening. Blocks, targets and the ball stay where they are.
SimplifyReport simplify_level(LevelCodes *level, size_t state_limit);

// ---------------------------------------------------------------------------
// xsb.cpp
// ---------------------------------------------------------------------------

struct XsbImport {
    std::vector<LevelCodes> levels;
    std::vector<std::string> skipped; // one message per level left out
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
    int pool_percent = 100; // scales candidate pools for trial runs
    bool verbose = false;
    int only_band = 0; // 1-based; 0 makes every band
    // Designed rooms for the last band: walls and targets are kept, blocks
    // and ball are moved to the room's deepest position. Empty: random rooms.
    std::vector<LevelCodes> last_band_rooms;
};

struct GeneratedLevel {
    LevelCodes level;
    int blocks = 0;
    int pushes = 0; // optimal, from the pull search
};

// A room's deepest position that is playable: no sealed or forced start,
// no filler block, walking not dwarfing pushing.
constexpr int MOST_MOVES_PER_PUSH = 5;
constexpr int PLACEMENT_SOLVES = 40; // positions offered to the forward solver
bool playable(const LevelFigures &figures);

struct RoomPlacement {
    bool ok = false;
    GeneratedLevel level; // keeps the room's title
    LevelFigures figures;
    size_t pull_states = 0;
};

// Keeps the walls and targets of `level` and moves blocks and ball to the
// deepest playable position the pull search finds within `pull_states`
// that the forward solver finishes within `forward_states`, needing at most
// `most_pushes` pushes (0: no limit).
RoomPlacement place_in_room(const LevelCodes &level, size_t pull_states,
                            size_t forward_states, int most_pushes,
                            uint64_t seed);

// The whole shipped set in order of difficulty; empty with *error set when
// the forward solver disagrees with the pull search.
std::vector<GeneratedLevel> generate_levels(const GenerateSettings &settings,
                                            std::string *error);

#endif
