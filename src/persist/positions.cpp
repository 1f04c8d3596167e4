// Kept positions pozycje.txt: for a level, the position the player kept
// to come back to and the one the player left it in, each as the moves
// from the level's start that lead to it, so replaying them gives the
// board, the counters and the history to undo from; kept beside
// wyniki.txt.
//
// Format. Lines of persist/kept_moves.cpp, in level order: "N LURD" is
// the position the player kept, "N+ LURD" the one the level was left in;
// a level has one of each at most, the kept one first. A position need
// not be solved.
//
// Failure rules. Nothing is reported on reading and nothing stops the
// game. No file: no position kept. A line that kept_moves.cpp does not
// take, and a second line of one kind for one level, is skipped and the
// rest kept. A position whose moves cannot all be made on the level's
// board is dropped with one line on standard error when the game checks
// the level (check_kept_positions). The file is read afresh before a
// position is kept or forgotten and then replaced by writing beside it
// and renaming; a file that is there but cannot be read is never
// replaced, and a results file in memory only keeps the positions in
// memory only too, as does a position that would make the file too long
// to read back whole.
#include "../shell/game.h"

#include <algorithm>

struct KeptPosition {
    int level;
    std::string moves[POSITION_KINDS]; // by PositionKind; empty: none
};

static std::string positions_file;          // empty: memory only
static std::vector<KeptPosition> positions; // by level, one per level

static KeptPosition *find_level(int level)
{
    for (KeptPosition &p : positions)
        if (p.level == level) return &p;
    return nullptr;
}

static KeptPosition *add_level(int level)
{
    auto at =
        std::find_if(positions.begin(), positions.end(),
                     [&](const KeptPosition &p) { return p.level > level; });
    return &*positions.insert(at, {level, {}});
}

static void keep_lines(const std::vector<KeptMoves> &lines)
{
    positions.clear();
    for (const KeptMoves &line : lines) {
        KeptPosition *p = find_level(line.level);
        if (!p) p = add_level(line.level);
        std::string &moves =
            p->moves[line.marked ? POSITION_LEFT : POSITION_KEPT];
        if (moves.empty()) moves = line.moves;
    }
}

void read_positions_from_memory(const std::string &bytes)
{
    keep_lines(read_kept_moves(bytes));
}

static std::vector<KeptMoves> lines_of_positions()
{
    std::vector<KeptMoves> lines;
    for (const KeptPosition &p : positions)
        for (int kind = 0; kind < POSITION_KINDS; kind++)
            if (!p.moves[kind].empty())
                lines.push_back(
                    {p.level, kind == POSITION_LEFT, p.moves[kind]});
    return lines;
}

std::string format_positions()
{
    return format_kept_moves(lines_of_positions());
}

void load_positions()
{
    positions_file = file_beside_results(
        results_file_in_use(), POSITIONS_OWN_FILE, POSITIONS_EXTENSION);
    positions.clear();
    reread_kept_moves(positions_file, keep_lines);
}

const std::string &positions_file_in_use()
{
    return positions_file;
}

bool find_position(int level, PositionKind kind, std::string *lurd)
{
    const KeptPosition *p = find_level(level);
    if (!p || p->moves[kind].empty()) return false;
    *lurd = p->moves[kind];
    return true;
}

// The level's position of this kind becomes `moves`; none when empty.
static void set_position(int level, PositionKind kind, const std::string &moves)
{
    KeptPosition *p = find_level(level);
    if (!p) {
        if (moves.empty()) return;
        p = add_level(level);
    }
    p->moves[kind] = moves;
    if (std::all_of(std::begin(p->moves), std::end(p->moves),
                    [](const std::string &m) { return m.empty(); }))
        positions.erase(positions.begin() + (p - positions.data()));
}

bool keep_position(int level, PositionKind kind, const std::string &lurd)
{
    if (level < 1 || (!lurd.empty() && !is_plain_lurd(lurd))) return false;
    bool readable = reread_kept_moves(positions_file, keep_lines);
    std::string kept;
    bool had = find_position(level, kind, &kept);
    if (had ? kept == lurd : lurd.empty()) return true;
    set_position(level, kind, lurd);
    if (readable) write_kept_moves(positions_file, lines_of_positions());
    return true;
}

void check_kept_positions(int level, const Board &board)
{
    bool readable = reread_kept_moves(positions_file, keep_lines);
    bool dropped = false;
    for (int kind = 0; kind < POSITION_KINDS; kind++) {
        std::string moves;
        if (!find_position(level, (PositionKind)kind, &moves) ||
            moves_fit_level(board, moves, false))
            continue;
        report_dropped_moves(positions_file, level,
                             kind == POSITION_LEFT ? "position left"
                                                   : "kept position");
        set_position(level, (PositionKind)kind, "");
        dropped = true;
    }
    if (dropped && readable)
        write_kept_moves(positions_file, lines_of_positions());
}
