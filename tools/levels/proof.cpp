// Proof lines: a level's notes name the move its idea rests on, and the
// level is solved with that move forbidden to prove that it cannot be won
// without it.
//
// Grammar: a note line of a level (a `;` line above its title, see
// collection.cpp) whose text starts with `Proof:` (in any case) is a proof
// line, one of
//   Proof: push C,R DIR   no block is ever pushed from cell C,R toward DIR
//   Proof: cell C,R       no block is ever pushed onto cell C,R (one that
//                         starts there may leave it)
// C and R are decimal, counted from 0 at the first character of the
// level's first row as written in the source (run lengths expanded); DIR
// is left, right, up or down. Words are separated by blanks, and nothing
// follows the last one.
// Failure rules: a proof line is refused, with a reason quoting it, when
// it breaks the grammar, names a cell off the level's rows, or a cell that
// is not floor inside the walls; a push also when the cell the ball would
// stand on or the one the block would go to is not, since the push could
// never be made. The level's other proof lines are read all the same.
#include "levels_core.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr int MOST_COORDINATE_DIGITS = 3;

const char *const DIRECTION_NAMES[DIRECTIONS + 1] = {"", "right", "left", "up",
                                                     "down"};

bool starts_with_key(const std::string &text, const std::string &key)
{
    if (text.size() < key.size()) return false;
    for (size_t i = 0; i < key.size(); i++)
        if (std::tolower((unsigned char)text[i]) != key[i]) return false;
    return true;
}

bool read_coordinate(const std::string &text, int *value)
{
    if (text.empty() || text.size() > (size_t)MOST_COORDINATE_DIGITS)
        return false;
    *value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        *value = *value * 10 + (c - '0');
    }
    return true;
}

bool read_cell(const std::string &word, int *column, int *row)
{
    size_t comma = word.find(',');
    return comma != std::string::npos &&
           read_coordinate(word.substr(0, comma), column) &&
           read_coordinate(word.substr(comma + 1), row);
}

// Where the level's rows lie on the board it was placed on: the ball is
// the one thing that stands once in both.
bool find_offset(const CollectionLevel &level, int *column_shift,
                 int *row_shift)
{
    if (level.board.ball < 0 || level.board.ball_starts != 1) return false;
    for (size_t r = 0; r < level.rows.size(); r++) {
        size_t c = level.rows[r].find_first_of("@+");
        if (c == std::string::npos) continue;
        *column_shift = position_column(level.board.ball) - (int)c;
        *row_shift = position_row(level.board.ball) - (int)r;
        return true;
    }
    return false;
}

struct Placement {
    const CollectionLevel *level;
    std::vector<bool> inside;
    int column_shift = 0, row_shift = 0;
};

// The board cell of source cell C,R; false with *why when it is off the
// level or not floor inside the walls.
bool board_cell(const Placement &placed, int column, int row, int *cell,
                std::string *why)
{
    std::string name = std::to_string(column) + "," + std::to_string(row);
    size_t widest = 0;
    for (const std::string &text : placed.level->rows)
        widest = std::max(widest, text.size());
    int board_column = column + placed.column_shift,
        board_row = row + placed.row_shift;
    if ((size_t)row >= placed.level->rows.size() || (size_t)column >= widest ||
        board_column < 0 || board_row < 0 || board_column >= BOARD_COLUMNS ||
        board_row >= BOARD_ROWS) {
        *why = name + " is off the level";
        return false;
    }
    *cell = record_position(board_column, board_row);
    if ((size_t)*cell >= placed.inside.size() || !placed.inside[*cell]) {
        *why = name + " is not floor";
        return false;
    }
    return true;
}

bool read_proof(const Placement &placed, const std::string &text,
                ProofLine *proof, std::string *why)
{
    std::istringstream words(text);
    std::string kind, where, direction_name, extra;
    words >> kind >> where;
    int column = 0, row = 0, cell = 0;
    // The shipped levels are placed on the game's own board.
    if (proof->forbidden.empty()) proof->forbidden.assign(BOARD_CELLS, 0);
    if (kind == "push") {
        words >> direction_name;
        int direction = DIR_NONE;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
            if (direction_name == DIRECTION_NAMES[d]) direction = d;
        if (direction == DIR_NONE || !read_cell(where, &column, &row) ||
            (words >> extra)) {
            *why = "is not `push C,R DIR`";
            return false;
        }
        if (!board_cell(placed, column, row, &cell, why)) return false;
        int behind = 0, ahead = 0;
        std::string ignored;
        int dc = DIRECTION_COLUMN_STEP[direction],
            dr = DIRECTION_ROW_STEP[direction];
        if (!board_cell(placed, column - dc, row - dr, &behind, &ignored) ||
            !board_cell(placed, column + dc, row + dr, &ahead, &ignored)) {
            *why = "is a push that can never be made: wall or ground beside "
                   "it";
            return false;
        }
        proof->forbidden[cell] |= (uint8_t)(1 << direction);
        return true;
    }
    if (kind == "cell") {
        if (!read_cell(where, &column, &row) || (words >> extra)) {
            *why = "is not `cell C,R`";
            return false;
        }
        if (!board_cell(placed, column, row, &cell, why)) return false;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int from = cell - POSITION_STEP[d];
            if (from >= 0 && from < BOARD_CELLS)
                proof->forbidden[from] |= (uint8_t)(1 << d);
        }
        return true;
    }
    *why = "is neither `push C,R DIR` nor `cell C,R`";
    return false;
}

} // namespace

std::vector<LevelProofs> read_level_proofs(const char *bytes, size_t size)
{
    const std::string key = "proof:";
    Collection collection = read_collection(bytes, size);
    std::vector<LevelProofs> all(collection.levels.size());
    for (size_t k = 0; k < collection.levels.size(); k++) {
        const CollectionLevel &level = collection.levels[k];
        Placement placed{&level, inside_walls(level.board)};
        bool on_board =
            find_offset(level, &placed.column_shift, &placed.row_shift);
        for (const std::string &note : level.notes) {
            if (!starts_with_key(note, key)) continue;
            ProofLine proof;
            proof.text = note.substr(key.size());
            proof.text.erase(0, proof.text.find_first_not_of(" \t"));
            std::string why = "cannot be placed: the level " + level.why;
            if (on_board && read_proof(placed, proof.text, &proof, &why))
                all[k].proofs.push_back(proof);
            else
                all[k].errors.push_back("proof line `" + note + "`: " + why);
        }
    }
    return all;
}

ProofCheck check_proof(const Board &board, const ProofLine &proof,
                       size_t state_limit)
{
    SolveLimits limits;
    limits.most_states = state_limit;
    limits.forbidden_pushes = proof.forbidden;
    ProofCheck check;
    check.result = solve_board(board, limits);
    switch (check.result.status) {
    case SolveStatus::unsolvable: check.verdict = ProofVerdict::holds; break;
    case SolveStatus::solved: check.verdict = ProofVerdict::fails; break;
    default: check.verdict = ProofVerdict::undecided; break;
    }
    return check;
}

std::string proof_failure(const ProofLine &proof, const ProofCheck &check)
{
    std::string why = check.verdict == ProofVerdict::fails
                          ? "won without it in " +
                                std::to_string(check.result.pushes) + " pushes"
                          : "not decided within " +
                                std::to_string(check.result.states) +
                                " positions";
    return "proof `" + proof.text + "` fails: " + why;
}
