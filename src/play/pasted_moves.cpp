// Moves as text on the clipboard: Ctrl+V of moves alone plays them from
// the level's start, as if the player made them, at the speed setting;
// a pasted level with its solution under it plays that solution when the
// level starts; Ctrl+C copies a level's rows with moves under them.
#include "../common/lurd.h"
#include "../shell/game.h"

#include <cstdio>
#include <map>

static const double NOTE_SECONDS = 3.0;

// Pasted moves under way: how many of them the walk makes, and the number
// of the first one the level does not allow (0: every one can be made).
static size_t moves_planned = 0;
static size_t first_refused = 0;

// The solutions that came under the levels of the last pasted collection,
// by level, each played once when its level starts.
static std::string pasted_path;
static std::map<int, std::string> pasted_solutions;

// How many of the moves, from the first, the board allows: when the
// first N can be made so can any fewer, so halving finds the most.
static size_t count_moves_allowed(const Board &board, const std::string &moves)
{
    Board end;
    int pushes;
    if (replay_moves(board, moves, &end, &pushes)) return moves.size();
    size_t good = 0, bad = moves.size();
    while (bad - good > 1) {
        size_t mid = good + (bad - good) / 2;
        if (replay_moves(board, moves.substr(0, mid), &end, &pushes))
            good = mid;
        else
            bad = mid;
    }
    return good;
}

void start_pasted_moves(const std::string &moves)
{
    start_level_afresh();
    size_t allowed = count_moves_allowed(level_start_board(), moves);
    std::vector<int> steps;
    for (size_t i = 0; i < allowed; i++)
        steps.push_back(direction_of_letter(moves[i]));
    queue_walk(steps);
    moves_planned = allowed;
    first_refused = allowed < moves.size() ? allowed + 1 : 0;
}

// Every frame of play: once the walk has made what it could, the bar
// names the move that stopped it. A walk the player broke off says
// nothing.
void update_pasted_moves()
{
    if (first_refused == 0 || walk_under_way() || game.play.frame != 0) return;
    if (game.play.history.size() == moves_planned) {
        char text[128];
        std::snprintf(text, sizeof text,
                      translate("Ruchu nr %d nie da się wykonać"),
                      (int)first_refused);
        show_bar_message(text, BAR_NOTE, NOTE_SECONDS);
    }
    first_refused = 0;
}

bool paste_moves(const std::string &text)
{
    LurdInText found = find_lurd_in_text(text);
    if (!found.moves_only) return false;
    std::string joined, moves, why;
    for (const std::string &run : found.runs) joined += run + "\n";
    if (!read_lurd(joined, &moves, &why)) {
        show_bar_message(translate("Tych ruchów nie da się odczytać"), BAR_NOTE,
                         NOTE_SECONDS);
        return true;
    }
    start_pasted_moves(moves);
    return true;
}

static bool is_moves_line(const std::string &line)
{
    return find_lurd_in_text(line).moves_only;
}

// The first run of moves under each playable level of the text, by its
// number among the playable ones, as read_collection numbers them. The
// text is read a stretch at a time, each stretch ending where moves
// start, so each run belongs to the last level read before it.
void note_pasted_solutions(const std::string &text, const std::string &path)
{
    pasted_path = path;
    pasted_solutions.clear();
    int playable = 0, owner = 0;
    std::string stretch, run;
    auto end_run = [&]() {
        std::string moves, why;
        if (owner > 0 && !run.empty() && !pasted_solutions.count(owner) &&
            read_lurd(run, &moves, &why))
            pasted_solutions[owner] = moves;
        run.clear();
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!is_moves_line(line)) {
            end_run();
            stretch += line + "\n";
            continue;
        }
        if (!stretch.empty()) {
            Collection read = read_collection(stretch.data(), stretch.size());
            for (const CollectionLevel &level : read.levels)
                if (level.playable) playable++;
            if (!read.levels.empty())
                owner = read.levels.back().playable ? playable : 0;
            stretch.clear();
        }
        run += line + "\n";
    }
    end_run();
}

void start_waiting_pasted_solution()
{
    if (!playing_collection() || game.collection.path != pasted_path) return;
    auto found = pasted_solutions.find(game.current_level);
    if (found == pasted_solutions.end()) return;
    std::string moves = found->second;
    pasted_solutions.erase(found);
    start_pasted_moves(moves);
}

// The common text format: the level's rows, then the moves on a line of
// their own when there are any.
std::string format_level_with_moves(const Board &board,
                                    const std::string &moves)
{
    std::string text;
    for (std::string row : draw_board_rows(board)) {
        // Open ground after a row's last wall is left off, as players'
        // files write it; a row never ends up empty, which would end the
        // level.
        size_t last = row.find_last_not_of(' ');
        if (last != std::string::npos) row.erase(last + 1);
        text += row + "\n";
    }
    if (!moves.empty()) text += moves + "\n";
    return text;
}

void copy_level(const std::string &moves)
{
    bool copied = write_clipboard_text(
        format_level_with_moves(level_start_board(), moves));
    show_bar_message(copied ? translate("Skopiowano planszę")
                            : translate("Nie udało się skopiować"),
                     BAR_NOTE, NOTE_SECONDS);
}
