// Best results file wyniki.txt: the fewest moves and the fewest pushes of
// every solved level, kept beside dane.txt.
//
// Format. Plain text, one line per solved level, in level order:
// "N M1 P1 M2 P2" and LF, e.g. "3 42 9 47 7". N is the level (1 or more);
// M1 P1 are the moves and pushes of the solution with the fewest moves
// (ties go to fewer pushes), M2 P2 those of the solution with the fewest
// pushes (ties go to fewer moves).
//
// Failure rules. Nothing is reported and nothing stops the game. No file
// is no result. A line is read only when it holds exactly five numbers of
// 1 to 9 decimal digits, apart by spaces or tabs (more of them, and at
// either end, are allowed, and a CR before the LF), that can belong together: N
// >= 1, no count of pushes above its count of moves, M1 <= M2, P2 <= P1, and P1
// <= P2 when M1 = M2. Any other line, and a second line for a level already
// read, is skipped; the rest are kept, levels beyond the level file
// included. Only the first RESULTS_FILE_LIMIT bytes are read. The file is
// read afresh before each result is kept and then replaced by writing
// beside it and renaming, as dane.txt is; a file that is there but cannot
// be read is never replaced, and a folder that cannot be written keeps no
// result and loses nothing.
//
// A collection keeps its results in a file of its own in this same grammar
// (persist/collection_files.cpp names it); while one is played, that file
// stands in for wyniki.txt, and a collection without one keeps its results
// in memory only.
#include "../board/level_number.h"
#include "../shell/game.h"

#include <algorithm>
#include <cstdio>
#include <vector>

static const char OWN_RESULTS_FILE[] = "wyniki.txt";
static std::string results_file = OWN_RESULTS_FILE; // empty: memory only

static const int FIELDS_PER_LINE = 5;
static const int MAX_DIGITS = 9; // every count fits an int

static std::vector<BestResult> results; // by level, one per level

static bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// The numbers of one line, or false when it is not five of them.
static bool read_line_fields(std::string line, int *fields)
{
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t p = 0;
    int count = 0;
    for (;;) {
        while (p < line.size() && is_blank(line[p])) p++;
        if (p == line.size()) break;
        if (count == FIELDS_PER_LINE) return false;
        int value = 0;
        if (!read_digits(line.data(), line.size(), &p, MAX_DIGITS, &value) ||
            (p < line.size() && !is_blank(line[p])))
            return false;
        fields[count++] = value;
    }
    return count == FIELDS_PER_LINE;
}

static bool result_holds_together(const BestResult &r)
{
    const Score &m = r.fewest_moves, &p = r.fewest_pushes;
    return r.level >= 1 && m.pushes <= m.moves && p.pushes <= p.moves &&
           m.moves <= p.moves && p.pushes <= m.pushes &&
           (m.moves != p.moves || m.pushes <= p.pushes);
}

static BestResult *find_level(int level)
{
    for (BestResult &r : results)
        if (r.level == level) return &r;
    return nullptr;
}

static void add_result(const BestResult &result)
{
    results.push_back(result);
    std::sort(results.begin(), results.end(),
              [](const BestResult &a, const BestResult &b) {
                  return a.level < b.level;
              });
}

void read_results_from_memory(const std::string &bytes)
{
    results.clear();
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        int f[FIELDS_PER_LINE];
        if (read_line_fields(bytes.substr(start, end - start), f)) {
            BestResult r{f[0], {f[1], f[2]}, {f[3], f[4]}};
            if (result_holds_together(r) && !find_level(r.level)) add_result(r);
        }
        start = end + 1;
    }
}

// False when the file is there but cannot be read: then it must not be
// replaced by what little the game knows.
static bool read_results_file()
{
    if (results_file.empty()) return false;
    std::string bytes;
    FileRead read =
        read_small_file(results_file.c_str(), RESULTS_FILE_LIMIT, &bytes);
    read_results_from_memory(bytes);
    return read.state != FILE_UNREADABLE;
}

void load_results()
{
    results.clear();
    read_results_file();
}

void use_results_file(const std::string &name)
{
    results_file = name;
}

const std::string &results_file_in_use()
{
    return results_file;
}

// The game's own levels keep theirs in wyniki.txt.
void use_own_results_file()
{
    results_file = OWN_RESULTS_FILE;
}

// The levels with a result in the file `name` (read by the same rules),
// leaving the results in use as they are.
std::vector<int> list_solved_levels(const std::string &name)
{
    std::vector<BestResult> kept = results;
    std::string in_use = results_file;
    results_file = name;
    load_results();
    std::vector<int> levels;
    for (const BestResult &r : results) levels.push_back(r.level);
    results = kept;
    results_file = in_use;
    return levels;
}

std::string format_results()
{
    std::string text;
    for (const BestResult &r : results) {
        char line[80];
        std::snprintf(line, sizeof line, "%d %d %d %d %d\n", r.level,
                      r.fewest_moves.moves, r.fewest_moves.pushes,
                      r.fewest_pushes.moves, r.fewest_pushes.pushes);
        text += line;
    }
    return text;
}

bool find_best_result(int level, BestResult *result)
{
    const BestResult *r = find_level(level);
    if (r) *result = *r;
    return r != nullptr;
}

// Keeps a solution in memory; true when it beats the level's line in
// either count (or the level had none).
bool note_result(int level, Score score)
{
    BestResult *r = find_level(level);
    if (!r) {
        add_result({level, score, score});
        return true;
    }
    bool fewer_moves = score.moves < r->fewest_moves.moves ||
                       (score.moves == r->fewest_moves.moves &&
                        score.pushes < r->fewest_moves.pushes);
    bool fewer_pushes = score.pushes < r->fewest_pushes.pushes ||
                        (score.pushes == r->fewest_pushes.pushes &&
                         score.moves < r->fewest_pushes.moves);
    if (fewer_moves) r->fewest_moves = score;
    if (fewer_pushes) r->fewest_pushes = score;
    return fewer_moves || fewer_pushes;
}

// A solved level: the file as it stands now, with this solution kept in
// it if it is the level's first or a better one. Returns whether it beat
// a result kept before (a first solution is no new record).
bool record_result(int level, Score score)
{
    bool readable = read_results_file();
    bool kept_before = find_level(level) != nullptr;
    bool better = note_result(level, score);
    if (better && readable)
        replace_file_atomically(results_file.c_str(), format_results());
    return better && kept_before;
}
