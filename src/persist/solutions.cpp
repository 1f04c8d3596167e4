// Kept solutions rozwiazania.txt: for every solved level, the moves of
// its solution with the fewest moves and of the one with the fewest
// pushes, so they can be replayed; kept beside wyniki.txt.
//
// Format. Lines of persist/kept_moves.cpp, unmarked, "N LURD", in level
// order. A level has one line or two: first the solution with the fewest
// moves (ties go to fewer pushes), then the one with the fewest pushes
// (ties go to fewer moves) when that is another solution. A move is a
// letter, a push one of the upper-case ones.
//
// Failure rules. Nothing is reported on reading and nothing stops the
// game. No file: no solution kept. A line that kept_moves.cpp does not
// take, and a marked line, is skipped and the rest kept; a level with
// more lines than two keeps the best of them by each count, so the next
// write mends it. A solution that does not solve its level on the level's
// board is dropped with one line on standard error when the game checks
// the level (check_kept_solutions). The file is read afresh before a
// solution is kept and then replaced by writing beside it and renaming; a
// file that is there but cannot be read is never replaced, and a results
// file in memory only (a collection that has none) keeps the solutions in
// memory only too. A solution that would make the file too long to read
// back whole is kept in memory only.
#include "../shell/game.h"

#include <algorithm>

struct KeptSolution {
    int level;
    std::string fewest_moves;  // ties go to fewer pushes
    std::string fewest_pushes; // ties go to fewer moves
};

static std::string solutions_file;          // empty: memory only
static std::vector<KeptSolution> solutions; // by level, one per level

static int count_pushes(const std::string &moves)
{
    return (int)std::count_if(moves.begin(), moves.end(),
                              [](char c) { return c >= 'A' && c <= 'Z'; });
}

static bool has_fewer_moves(const std::string &a, const std::string &b)
{
    return a.size() < b.size() ||
           (a.size() == b.size() && count_pushes(a) < count_pushes(b));
}

static bool has_fewer_pushes(const std::string &a, const std::string &b)
{
    int pushes_a = count_pushes(a), pushes_b = count_pushes(b);
    return pushes_a < pushes_b || (pushes_a == pushes_b && a.size() < b.size());
}

static KeptSolution *find_level(int level)
{
    for (KeptSolution &s : solutions)
        if (s.level == level) return &s;
    return nullptr;
}

// True when the moves beat what the level keeps by either count, or it
// kept nothing.
static bool keep_solution(int level, const std::string &moves)
{
    KeptSolution *s = find_level(level);
    if (!s) {
        auto at = std::find_if(
            solutions.begin(), solutions.end(),
            [&](const KeptSolution &k) { return k.level > level; });
        solutions.insert(at, {level, moves, moves});
        return true;
    }
    bool fewer_moves = has_fewer_moves(moves, s->fewest_moves);
    bool fewer_pushes = has_fewer_pushes(moves, s->fewest_pushes);
    if (fewer_moves) s->fewest_moves = moves;
    if (fewer_pushes) s->fewest_pushes = moves;
    return fewer_moves || fewer_pushes;
}

static void keep_lines(const std::vector<KeptMoves> &lines)
{
    solutions.clear();
    for (const KeptMoves &line : lines)
        if (!line.marked) keep_solution(line.level, line.moves);
}

void read_solutions_from_memory(const std::string &bytes)
{
    keep_lines(read_kept_moves(bytes));
}

static std::vector<KeptMoves> lines_of_solutions()
{
    std::vector<KeptMoves> lines;
    for (const KeptSolution &s : solutions) {
        lines.push_back({s.level, false, s.fewest_moves});
        if (s.fewest_pushes != s.fewest_moves)
            lines.push_back({s.level, false, s.fewest_pushes});
    }
    return lines;
}

std::string format_solutions()
{
    return format_kept_moves(lines_of_solutions());
}

void load_solutions()
{
    solutions_file = file_beside_results(
        results_file_in_use(), SOLUTIONS_OWN_FILE, SOLUTIONS_EXTENSION);
    solutions.clear();
    reread_kept_moves(solutions_file, keep_lines);
}

const std::string &solutions_file_in_use()
{
    return solutions_file;
}

bool find_best_solution(int level, bool fewest_pushes, std::string *lurd)
{
    const KeptSolution *s = find_level(level);
    if (s) *lurd = fewest_pushes ? s->fewest_pushes : s->fewest_moves;
    return s != nullptr;
}

bool note_solution(int level, const std::string &lurd)
{
    if (level < 1 || !is_plain_lurd(lurd)) return false;
    bool readable = reread_kept_moves(solutions_file, keep_lines);
    bool better = keep_solution(level, lurd);
    if (better && readable)
        write_kept_moves(solutions_file, lines_of_solutions());
    return better;
}

void check_kept_solutions(int level, const Board &board)
{
    bool readable = reread_kept_moves(solutions_file, keep_lines);
    KeptSolution *s = find_level(level);
    if (!s) return;
    bool moves_fit = moves_fit_level(board, s->fewest_moves, true);
    bool pushes_fit = s->fewest_pushes == s->fewest_moves
                          ? moves_fit
                          : moves_fit_level(board, s->fewest_pushes, true);
    if (moves_fit && pushes_fit) return;
    report_dropped_moves(solutions_file, level, "kept solution");
    if (!moves_fit && !pushes_fit)
        solutions.erase(solutions.begin() + (s - solutions.data()));
    else if (!moves_fit)
        s->fewest_moves = s->fewest_pushes;
    else
        s->fewest_pushes = s->fewest_moves;
    if (readable) write_kept_moves(solutions_file, lines_of_solutions());
}
