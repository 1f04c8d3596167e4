// What the kept solutions (persist/solutions.cpp) and the kept positions
// (persist/positions.cpp) share: their files' names beside the results
// file in use, their lines of a level and its moves, reading and writing
// such a file whole, and the check of moves on their level's board.
//
// Format of a line: "N LURD" or "N+ LURD" and LF, e.g. "3 rrdLLuR". N is
// the level, 1 to 9 decimal digits and 1 or more; a "+" right after it
// marks the line (the positions file says what for); then one or more
// spaces or tabs and the moves in the LURD notation of common/lurd.cpp,
// lower case a step and upper case a push. They are written plain, one
// letter a move; the reader also takes counts and groups ("3l2U"), so a
// line edited by hand reads. Blanks at either end and a CR before the LF
// are allowed.
//
// Failure rules. A line is taken whole or not at all: at most
// KEPT_MOVES_LINE_LIMIT bytes, a level as above, and moves that read_lurd
// accepts, no more than KEPT_MOVES_MOST of them once counts are expanded.
// Any other line is skipped and the rest kept. Only the first
// KEPT_MOVES_FILE_LIMIT bytes of a file are read, and a last line that
// ends there without its LF was cut, so it is skipped too. Nothing here
// knows whether the moves fit their level: the game checks them on the
// level's board (moves_fit_level) when it plays the level.
#include "../board/level_number.h"
#include "../common/lurd.h"
#include "../shell/game.h"

#include <algorithm>
#include <cstdio>

static const char RESULTS_EXTENSION[] = ".wyniki";
static const char OWN_RESULTS_NAME[] = "wyniki.txt";
static const int MOST_LEVEL_DIGITS = 9; // every level fits an int

static bool ends_with(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string file_beside_results(const std::string &results_name,
                                const char *own_name, const char *extension)
{
    if (results_name.empty()) return "";
    std::string base = results_name;
    if (ends_with(base, RESULTS_EXTENSION)) {
        base.erase(base.size() - (sizeof RESULTS_EXTENSION - 1));
        return base + extension;
    }
    size_t slash = base.find_last_of('/');
    size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    if (base.compare(name_at, std::string::npos, OWN_RESULTS_NAME) == 0)
        return base.substr(0, name_at) + own_name;
    return base + extension;
}

bool is_kept_moves_file_name(const std::string &name)
{
    return ends_with(name, SOLUTIONS_EXTENSION) ||
           ends_with(name, POSITIONS_EXTENSION);
}

static bool read_kept_line(std::string line, KeptMoves *kept)
{
    if (line.size() > KEPT_MOVES_LINE_LIMIT) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) p++;
    if (!read_digits(line.data(), line.size(), &p, MOST_LEVEL_DIGITS,
                     &kept->level) ||
        kept->level < 1)
        return false;
    kept->marked = p < line.size() && line[p] == '+';
    if (kept->marked) p++;
    if (p == line.size() || (line[p] != ' ' && line[p] != '\t')) return false;
    std::string why;
    return read_lurd(line.substr(p), &kept->moves, &why) &&
           kept->moves.size() <= KEPT_MOVES_MOST;
}

std::vector<KeptMoves> read_kept_moves(const std::string &bytes)
{
    std::vector<KeptMoves> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            if (bytes.size() >= KEPT_MOVES_FILE_LIMIT) break;
            end = bytes.size();
        }
        KeptMoves kept;
        if (read_kept_line(bytes.substr(start, end - start), &kept))
            lines.push_back(kept);
        start = end + 1;
    }
    return lines;
}

bool reread_kept_moves(const std::string &name,
                       void (*keep)(const std::vector<KeptMoves> &lines))
{
    if (name.empty()) return false;
    std::string bytes;
    FileRead read =
        read_small_file(name.c_str(), KEPT_MOVES_FILE_LIMIT, &bytes);
    keep(read_kept_moves(bytes));
    return read.state != FILE_UNREADABLE;
}

std::string format_kept_moves(const std::vector<KeptMoves> &lines)
{
    std::string text;
    for (const KeptMoves &kept : lines) {
        text += std::to_string(kept.level);
        text += kept.marked ? "+ " : " ";
        text += kept.moves;
        text += '\n';
    }
    return text;
}

bool write_kept_moves(const std::string &name,
                      const std::vector<KeptMoves> &lines)
{
    std::string text = format_kept_moves(lines);
    // Cut on reading, the last line would be lost and maybe others.
    if (text.size() >= KEPT_MOVES_FILE_LIMIT) return false;
    return replace_file_atomically(name.c_str(), text);
}

bool is_plain_lurd(const std::string &moves)
{
    return !moves.empty() && moves.size() <= KEPT_MOVES_MOST &&
           std::all_of(moves.begin(), moves.end(), [](char c) {
               return direction_of_letter(c) != DIR_NONE;
           });
}

bool moves_fit_level(const Board &board, const std::string &moves,
                     bool must_solve)
{
    Board end;
    int pushes;
    return replay_moves(board, moves, &end, &pushes) &&
           (!must_solve || board_solved(end));
}

void report_dropped_moves(const std::string &file, int level, const char *what)
{
    std::string where = file.empty() ? "" : " in " + file;
    std::fprintf(stderr,
                 "doduveza: the %s of level %d%s does not fit the level; "
                 "it is dropped\n",
                 what, level, where.c_str());
}
