// Help when stuck: H asks the shared solver for a solution from the board
// in play, searched on a worker thread so every frame goes on, and makes
// its next push as an ordinary walk; after every push the lost-push check
// marks blocks that can never reach a target. The bar's middle tells what
// happened.
#include "../common/solve.h"
#include "../shell/game.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

// A search longer than this is no hint.
static const double HINT_SECONDS = 10.0;
static const double MESSAGE_SECONDS = 3.0;

// The cross over a lost block: inset from the tile's edges, line width.
static const int MARK_INSET = 14;
static const float MARK_WIDTH = 7.0f;
// The bar's middle, free of the speed (left) and level (right) texts.
static const int MESSAGE_X = 380, MESSAGE_Y = 10, MESSAGE_ROOM = 440;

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

// What the bar's middle says.
enum class Message { none, searching, unsolvable, no_hint, stuck };
static Message bar_message = Message::none;
static double message_until = 0;
static Position message_position; // a move ends the message

static StuckCheck stuck_check;
static std::vector<bool> checked_walls, checked_targets;
static bool stuck_check_ready = false;
static bool start_lost = false;       // the level began with a block lost
static std::vector<int> stuck_blocks; // record positions, marked
// The blocks the marks were worked out for, and whether no push had been
// made then: the check runs again only when one of them changes, that is
// after a push, an undo, a redo, a restart or a new level.
static std::vector<int> checked_blocks;
static bool checked_at_start = false;
static bool stuck_known = false;

// The board in play, in record positions. A block on a target is a block
// on a cell of target terrain.
static Board board_in_play()
{
    Board board;
    for (int row = 0; row < BOARD_ROWS; row++)
        for (int column = 0; column < BOARD_COLUMNS; column++) {
            int at = record_position(column, row);
            board.wall[at] = terrain_at(column, row) == TERRAIN_WALL;
            board.target[at] = terrain_at(column, row) == TERRAIN_TARGET;
        }
    for (int row = 0; row < BOARD_ROWS; row++)
        for (int column = 0; column < BOARD_COLUMNS; column++)
            if (object_at(column, row) == OBJECT_BLOCK)
                board.blocks.push_back(record_position(column, row));
    int column = game.play.ball_column, row = game.play.ball_row;
    if (cell_in_grid(column, row)) {
        board.ball = record_position(column, row);
        board.ball_starts = 1;
    }
    return board;
}

// Seconds on a steady clock; the rules run in tests without Allegro's.
static double now_seconds()
{
    return std::chrono::duration<double>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static Position position_of(const Board &board)
{
    return {board.blocks, board.ball};
}

static void show_message(Message message, const Board &board)
{
    bar_message = message;
    message_until = now_seconds() + MESSAGE_SECONDS;
    message_position = position_of(board);
}

// The pushes of a solution in LURD played from `board`.
static std::vector<Push> pushes_of(const Board &board, const std::string &lurd)
{
    std::vector<Push> pushes;
    int ball = board.ball;
    for (char letter : lurd) {
        int direction = direction_of_letter(letter);
        ball += POSITION_STEP[direction];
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
    if (bar_message == Message::searching) bar_message = Message::none;
}

static void start_search(const Board &board)
{
    searched = position_of(board);
    search_stop = false;
    search_finished = false;
    searching = true;
    bar_message = Message::searching;
    message_until = 0;
    search_thread = std::thread([board]() {
        SolveLimits limits;
        limits.seconds = HINT_SECONDS;
        limits.stop = &search_stop;
        // A way on matters more to a stuck player than the fewest pushes.
        limits.fewest_pushes = false;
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
    int stand = push.block - POSITION_STEP[push.direction];
    std::vector<int> steps;
    if (stand != board.ball) {
        steps = find_walk_path(position_column(board.ball),
                               position_row(board.ball), position_column(stand),
                               position_row(stand));
        if (steps.empty()) return false;
    }
    steps.push_back(push.direction);
    queue_walk(steps);
    hint_used = true;
    for (int &block : plan_blocks)
        if (block == push.block) block += POSITION_STEP[push.direction];
    std::sort(plan_blocks.begin(), plan_blocks.end());
    next_push++;
    return true;
}

static void take_search_result(const Board &board)
{
    searching = false;
    search_thread.join();
    if (bar_message == Message::searching) bar_message = Message::none;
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

// The walls and targets of the level stand still in play; the check is
// prepared again only when they change, that is for a new level.
static void prepare_stuck_check_for(const Board &board)
{
    if (stuck_check_ready && board.wall == checked_walls &&
        board.target == checked_targets)
        return;
    prepare_stuck_check(board, &stuck_check);
    checked_walls = board.wall;
    checked_targets = board.target;
    stuck_check_ready = true;
    stuck_known = false;
}

// Every iteration of play, before the move keys: the stuck blocks of the
// board at rest, a finished search taken in, a search for a board no
// longer there dropped, and H carried out once the ball rests.
void update_hint()
{
    if (game.play.frame != 0) return;
    Board board = board_in_play();
    prepare_stuck_check_for(board);
    bool at_start = count_pushes() == 0;
    if (!stuck_known || board.blocks != checked_blocks ||
        at_start != checked_at_start) {
        // Only a push can lose a block, so the mark blames the player's
        // pushes alone: never the level's own start, nor anything in a
        // level whose start is lost already (a broken level or a test's
        // fixture).
        std::vector<int> stuck = find_stuck_blocks(stuck_check, board);
        if (at_start) start_lost = !stuck.empty();
        if (at_start || start_lost) stuck.clear();
        for (int block : stuck)
            if (std::find(stuck_blocks.begin(), stuck_blocks.end(), block) ==
                stuck_blocks.end())
                show_message(Message::stuck, board);
        stuck_blocks = stuck;
        checked_blocks = board.blocks;
        checked_at_start = at_start;
        stuck_known = true;
    }
    const std::vector<int> &stuck = stuck_blocks;

    Position now = position_of(board);
    if (bar_message != Message::none && !searching &&
        (now_seconds() > message_until || !(now == message_position)))
        bar_message = Message::none;
    if (searching && !(now == searched)) end_search(false);
    if (searching && search_finished.load(std::memory_order_acquire)) {
        if (search_stop) {
            search_thread.join();
            searching = false;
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
    bar_message = Message::none;
    stuck_blocks.clear();
    stuck_known = false;
}

bool hint_was_used()
{
    return hint_used;
}

bool hint_search_running()
{
    return searching;
}

const std::vector<int> &stuck_block_cells()
{
    return stuck_blocks;
}

void draw_stuck_marks()
{
    ALLEGRO_COLOR red = al_map_rgb(220, 30, 30);
    for (int cell : stuck_blocks) {
        float left =
            (float)place_cell(position_column(cell), game.board_offset_x);
        float top = (float)place_cell(position_row(cell), game.board_offset_y);
        float near = (float)MARK_INSET, far = (float)(CELL_SIZE - MARK_INSET);
        al_draw_line(left + near, top + near, left + far, top + far, red,
                     MARK_WIDTH);
        al_draw_line(left + far, top + near, left + near, top + far, red,
                     MARK_WIDTH);
    }
}

static const char *message_text(Message message)
{
    switch (message) {
    case Message::searching: return translate("Szukam podpowiedzi…");
    case Message::unsolvable:
        return translate(
            "Tego nie da się już ułożyć – cofnij ruch (BackSpace)");
    case Message::no_hint: return translate("Brak podpowiedzi");
    case Message::stuck: return translate("Klocek utknął – cofnij ruch");
    default: return "";
    }
}

// The message in place of the counters while it stands; false when there
// is none, so the bar draws them as ever.
bool draw_bar_message()
{
    if (bar_message == Message::none) return false;
    const char *text = message_text(bar_message);
    ALLEGRO_FONT *font = game.font_medium;
    if (al_get_text_width(font, text) > MESSAGE_ROOM) font = game.font_small;
    al_draw_text(font, al_map_rgb(240, 200, 120), MESSAGE_X, MESSAGE_Y,
                 ALLEGRO_ALIGN_CENTRE, text);
    return true;
}
