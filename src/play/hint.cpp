// Help when stuck: H asks the shared solver for a solution from the board
// in play, searched on a worker thread so every frame goes on, and makes
// its next push as an ordinary walk. The bar's message tells what happened,
// and what the lost-push marks (play/stuck_marks.cpp) found.
#include "../shell/game.h"

#include <algorithm>
#include <atomic>
#include <thread>

// A search longer than this is no hint.
static const double HINT_SECONDS = 10.0;
static const double MESSAGE_SECONDS = 3.0;

// The board in play as the solver sees it: where the ball rests, and where
// each block stands.
struct Position {
    std::vector<int> blocks;
    int ball = -1;
    bool operator==(const Position &other) const
    {
        return ball == other.ball && blocks == other.blocks;
    }
};

// One push of a solution: the block's cell and the direction.
struct Push {
    int block;
    int direction;
};

static std::thread search_thread;
static std::atomic<bool> search_stop{false};
static std::atomic<bool> search_finished{false};
static bool searching = false;
static Position searched;         // the position the search started from
static SolveResult search_result; // written by the thread until finished

static std::vector<Push> plan; // the solution being followed
static size_t next_push = 0;
static std::vector<int> plan_blocks; // the blocks where the plan expects them
static bool hint_asked = false;      // H waits for the ball to rest
static bool hint_used = false;       // this level was helped

// What the bar says for the hint; a move ends it.
enum class Message { searching, unsolvable, no_hint, stuck };
static Position message_position;

static Position position_of(const Board &board)
{
    return {board.blocks, board.ball};
}

static const char *message_text(Message message)
{
    switch (message) {
    case Message::searching: return translate("Szukam podpowiedzi…");
    case Message::unsolvable:
        return translate(
            "Tego nie da się już ułożyć – cofnij ruch (BackSpace)");
    case Message::no_hint: return translate("Brak podpowiedzi");
    default: return translate("Klocek utknął – cofnij ruch");
    }
}

static void show_message(Message message, const Board &board)
{
    show_bar_message(message_text(message), BAR_WARNING, MESSAGE_SECONDS);
    message_position = position_of(board);
}

// The search's message lasts as long as the search.
static void clear_search_message()
{
    if (game.bar_message_kind == BAR_WARNING &&
        game.bar_message == message_text(Message::searching))
        clear_bar_message(BAR_WARNING);
}

// The pushes of a solution in LURD played from `board`.
static std::vector<Push> pushes_of(const Board &board, const std::string &lurd)
{
    std::vector<Push> pushes;
    int ball = board.ball;
    for (char letter : lurd) {
        int direction = direction_of_letter(letter);
        ball += cell_step(board.columns, direction);
        if (letter == DIR_PUSH_LETTER[direction])
            pushes.push_back({ball, direction});
    }
    return pushes;
}

static void forget_plan()
{
    plan.clear();
    next_push = 0;
    plan_blocks.clear();
}

// Asks the thread to end; it looks at the flag after every position it
// expands, so it is gone within a moment.
static void end_search(bool wait)
{
    if (!searching) return;
    search_stop = true;
    if (!wait && !search_finished) return;
    search_thread.join();
    searching = false;
    clear_search_message();
}

static void start_search(const Board &board)
{
    searched = position_of(board);
    search_stop = false;
    search_finished = false;
    searching = true;
    show_bar_message(message_text(Message::searching), BAR_WARNING,
                     BAR_UNTIL_CLEARED);
    search_thread = std::thread([board]() {
        SolveLimits limits;
        limits.seconds = HINT_SECONDS;
        limits.stop = &search_stop;
        // A way on matters more to a stuck player than the fewest pushes.
        limits.fewest_pushes = false;
        limits.most_states = DEFAULT_HINT_STATES;
        search_result = solve_board(board, limits);
        search_finished.store(true, std::memory_order_release);
    });
}

// The walk to the next push of the plan, and the push, queued as ordinary
// moves; false when the plan does not fit the board any more.
static bool make_next_push(const Board &board)
{
    if (next_push >= plan.size() || board.blocks != plan_blocks) return false;
    const Push &push = plan[next_push];
    const int columns = board.columns;
    const int step = cell_step(columns, push.direction);
    int stand = push.block - step;
    std::vector<int> steps;
    if (stand != board.ball) {
        steps = find_walk_path(board.ball % columns, board.ball / columns,
                               stand % columns, stand / columns);
        if (steps.empty()) return false;
    }
    steps.push_back(push.direction);
    queue_walk(steps);
    hint_used = true;
    for (int &block : plan_blocks)
        if (block == push.block) block += step;
    std::sort(plan_blocks.begin(), plan_blocks.end());
    next_push++;
    return true;
}

static void take_search_result(const Board &board)
{
    searching = false;
    search_thread.join();
    clear_search_message();
    if (!(position_of(board) == searched)) return; // the player went on
    switch (search_result.status) {
    case SolveStatus::solved:
        plan = pushes_of(board, search_result.lurd);
        next_push = 0;
        plan_blocks = board.blocks;
        if (!make_next_push(board)) forget_plan();
        break;
    case SolveStatus::unsolvable:
        show_message(Message::unsolvable, board);
        break;
    case SolveStatus::stopped: break;
    default: // the time ran out, or an odd board
        show_message(Message::no_hint, board);
        break;
    }
}

void ask_for_hint()
{
    hint_asked = true;
}

// Every iteration of play, before the move keys: the lost-push marks of
// the board at rest, a finished search taken in, a search for a board no
// longer there dropped, and H carried out once the ball rests.
void update_hint()
{
    if (game.play.frame != 0) return;
    Board board = board_in_play();
    if (update_stuck_marks(board)) show_message(Message::stuck, board);
    const std::vector<int> &stuck = stuck_block_cells();

    Position now = position_of(board);
    if (!searching && !(now == message_position))
        clear_bar_message(BAR_WARNING);
    if (searching && !(now == searched)) end_search(false);
    if (searching && search_finished.load(std::memory_order_acquire)) {
        if (search_stop) {
            search_thread.join();
            searching = false;
            clear_search_message();
        } else {
            take_search_result(board);
        }
    }
    if (!hint_asked || walk_under_way()) return;
    // A search told to stop is let end first; one for this board is on.
    if (searching && search_stop) return;
    hint_asked = false;
    if (searching) return;
    if (make_next_push(board)) return;
    forget_plan();
    if (!stuck.empty()) {
        show_message(Message::unsolvable, board);
        return;
    }
    start_search(board);
}

void stop_hint_search()
{
    end_search(true);
    hint_asked = false;
}

void forget_hint(bool keep_help)
{
    stop_hint_search();
    forget_plan();
    hint_used = hint_used && keep_help;
    clear_bar_message(BAR_WARNING);
}

bool hint_was_used()
{
    return hint_used;
}

bool hint_search_running()
{
    return searching;
}
