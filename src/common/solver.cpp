// Push-optimal solver: A* over block positions with the ball's region
// normalised, a minimum-matching lower bound, dead-square and freeze
// deadlock pruning, then a walk is threaded between the pushes for LURD.
// When fewest pushes are not asked for, searches that trust the bound more
// (weighted A*) take part: they settle for longer solutions but reach them
// far sooner on levels where blocks must leave targets and come back. With
// threads to spare they run side by side with the push-optimal one, some
// pushing blocks down tunnels or into goal rooms as one move and cutting
// the pushes to a PI-corral; on one thread they follow it when it runs out
// of its share.
#include "lurd.h"
#include "solve.h"
#include "state_table.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr int NO_DISTANCE = -1;
constexpr int MATCH_INFINITY = 1 << 20; // cost of a block-target pair that
                                        // can never happen
constexpr uint32_t NO_PARENT = UINT32_MAX;
// Added to a node's direction when its block went into a goal room to the
// room's next free target in one move, along a path found again when the
// solution is written out.
constexpr uint8_t ROOM_MOVE = 8;
// The clock is read once every this many expanded positions: often enough
// to stop within a millisecond or two, rarely enough to cost nothing.
constexpr unsigned CLOCK_EVERY = 64;
// Without fewest pushes asked for, on one thread: the share of the time and
// of the positions the push-optimal search has, and the weights of the
// searches that follow it, splitting what is left evenly. A large weight
// finds some solution of goal-room levels soon; a small one keeps closer
// to the fewest pushes where the large one wanders. Measured on small
// public collections: every level solved push-optimally within the first
// share.
constexpr double OPTIMAL_SHARE = 0.3;
constexpr int FALLBACK_WEIGHTS[] = {20, 4};
// With threads to spare the searches run side by side instead, one a
// thread in this order (round again past the end): the push-optimal search
// first, then weights far apart, so that some thread suits each kind of
// level, from rooms a block crosses alone to packed patterns where only the
// bound leads anywhere; most push down tunnels as one move, and some of
// those make only the pushes into a PI-corral when there is one (fewer
// positions, each dearer: it pays on some levels and not on others).
struct SearchKind {
    int weight;   // of the lower bound in a rating
    bool tunnels; // a push into a tunnel goes on through it
    bool corrals; // PI-corral pruning
    bool rooms;   // a block pushed into a goal room goes to its next target
};
constexpr SearchKind PORTFOLIO[] = {
    {1, false, false, false},  {20, true, false, true},
    {3, true, true, false},    {1, true, true, false},
    {100, true, false, true},  {4, true, false, false},
    {2, true, true, false},    {8, true, false, true},
    {20, false, false, false}, {50, true, true, false},
    {12, true, false, false},  {4, false, false, false},
    {6, true, true, false},    {100, false, false, false}};
constexpr SearchKind PUSH_OPTIMAL = {1, false, false, false};
// How long at most the portfolio waits for fewer pushes once it has a
// solution.
constexpr double BETTER_ANSWER_SECONDS = 0.1;
// A level answered within moments still gives the push-optimal search a
// moment to say its answer is the fewest: too short to see in a hint.
constexpr double LEAST_WAIT_SECONDS = 0.02;

struct SolverLayout {
    StuckCheck cells; // walls (all outside the area too),
                      // targets, dead cells, wall lines
    int count = 0;    // cells of the board
    std::array<int, DIRECTIONS + 1> step{};
    int cell_bytes = 1; // a stored cell takes one byte up to 256 cells
    std::vector<int> targets;
    std::vector<std::vector<int>> distance; // [target][cell]
    // SolveLimits::forbidden_pushes. Dead cells and the bound are worked
    // out as if every push were allowed: with fewer they still never
    // overrate a position, so an exhausted search still proves no solution.
    std::vector<uint8_t> forbidden; // empty: none
    // Goal rooms: the areas of targets side by side, each with the order in
    // which blocks pushed in from outside can fill it (worked out once,
    // backwards from the room full); room_of[cell] is the room of a target,
    // -1 elsewhere or where no such order exists.
    std::vector<int> room_of;
    std::vector<std::vector<int>> room_order;
};

struct SearchNode {
    uint32_t parent;
    uint16_t pushes;
    uint16_t pushed_from; // block cell before the push
    uint8_t direction;
    bool closed;
    uint8_t length; // pushes in a row that made it: more than one down a
                    // tunnel
};

// A least-cost matching of blocks (rows) to targets (columns) by the
// Hungarian method, kept with its potentials so that when one block moves
// only its row is matched again: one augmenting path, the square of the
// blocks' number in steps instead of its cube. Rows and columns count from
// 1; column 0 and row 0 are the method's own.
struct Matching {
    int n = 0;
    std::vector<int> cost; // [(row - 1) * n + column - 1]
    std::vector<int> u, v, match, way, low;
    std::vector<char> used;
};

struct Search {
    const SolverLayout *layout = nullptr;
    StateTable states; // node i is position i
    std::vector<SearchNode> nodes;
    // By rating (pushes + weight * bound), then by bound: of two positions
    // rated alike the one nearer the end goes first.
    std::vector<std::vector<std::vector<uint32_t>>> open;
    RegionScratch region;
    std::vector<int> frozen;         // scratch of the freeze check
    std::vector<bool> reach;         // the ball's region, one flag a cell
    std::vector<uint8_t> scratch;    // a position in the table's bytes
    std::vector<int> current, child; // positions' cells while expanding
    Matching matched, rematched;     // the bound of the one expanded and
                                     // of a child
    size_t lowest = 0;               // no open position rated below
    int weight = 1;                  // of the lower bound in a rating;
                                     // above 1 the pushes are not the
                                     // fewest
    bool tunnels = false;            // a block pushed into a tunnel goes on
    bool corrals = false;            // PI-corrals cut the pushes
    bool rooms = false;              // goal rooms filled in their order
    std::vector<int> corral;         // area of each cell the ball cannot
                                     // reach, -1 for none
    std::vector<int> corral_cells;   // scratch of the corral flood fill
    std::vector<uint8_t> allowed;    // directions a block may go, bit d
    std::vector<std::pair<int, int>> room_path; // scratch of room moves
};

} // namespace

std::vector<int> push_distances_to(const std::vector<bool> &wall, int columns,
                                   int goal)
{
    const int cells = (int)wall.size();
    std::vector<int> distance((size_t)cells, NO_DISTANCE);
    if (goal < 0 || goal >= cells) return distance;
    std::vector<int> queue = {goal};
    distance[(size_t)goal] = 0;
    for (size_t head = 0; head < queue.size(); head++) {
        int cell = queue[head];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            // A block arrives at `cell` from `before`, pushed by a ball
            // standing one further back.
            int step = cell_step(columns, d);
            int column = cell % columns;
            int back_column = column - 2 * DIRECTION_COLUMN_STEP[d];
            int before = cell - step, ball = before - step;
            if (back_column < 0 || back_column >= columns || ball < 0 ||
                ball >= cells)
                continue;
            if (wall[(size_t)before] || wall[(size_t)ball] ||
                distance[(size_t)before] != NO_DISTANCE)
                continue;
            distance[(size_t)before] = distance[(size_t)cell] + 1;
            queue.push_back(before);
        }
    }
    return distance;
}

// Every way of giving blocks to targets is tried up to this many blocks;
// past it each block takes its cheapest free target in turn.
constexpr size_t LONE_EVERY_WAY_BLOCKS = 7;

int lone_pushes(const Board &board)
{
    size_t n = board.blocks.size();
    std::vector<int> targets;
    for (int cell = 0; cell < count_cells(board); cell++)
        if (board.target[(size_t)cell]) targets.push_back(cell);
    if (n == 0 || targets.size() != n) return 0;
    std::vector<int> cost(n * n, INT_MAX);
    for (size_t b = 0; b < n; b++)
        for (size_t t = 0; t < n; t++) {
            Board lone = make_board(board.columns, board.rows);
            lone.wall = board.wall;
            lone.target[(size_t)targets[t]] = true;
            lone.blocks = {board.blocks[b]};
            lone.ball = board.ball;
            lone.ball_starts = 1;
            SolveResult alone = solve_board(lone, DEFAULT_STATE_LIMIT);
            if (alone.status == SolveStatus::solved)
                cost[b * n + t] = alone.pushes;
        }
    auto total = [&](const std::vector<size_t> &given) {
        int sum = 0;
        for (size_t b = 0; b < n; b++) {
            if (cost[b * n + given[b]] == INT_MAX) return INT_MAX;
            sum += cost[b * n + given[b]];
        }
        return sum;
    };
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; i++) order[i] = i;
    int best = INT_MAX;
    if (n <= LONE_EVERY_WAY_BLOCKS) {
        do best = std::min(best, total(order));
        while (std::next_permutation(order.begin(), order.end()));
    } else {
        std::vector<bool> taken(n, false);
        for (size_t b = 0; b < n; b++) {
            size_t pick = n;
            for (size_t t = 0; t < n; t++)
                if (!taken[t] && cost[b * n + t] != INT_MAX &&
                    (pick == n || cost[b * n + t] < cost[b * n + pick]))
                    pick = t;
            if (pick == n) return 0;
            taken[pick] = true;
            order[b] = pick;
        }
        best = total(order);
    }
    return best == INT_MAX ? 0 : best;
}

// A block at `block` with the ball at `ball`, as a push left them.
struct PushedBlock {
    int block, ball;
};

// The fewest pushes that take a lone block, starting from any of `starts`,
// to `goal` while it stays on the cells of room `room`; the blocks in
// `occupied` stand still. False when there is none; *pushes gets (cell
// pushed from, direction) in order, and *first the start it came from.
static bool find_room_path(const SolverLayout &layout,
                           const std::vector<bool> &occupied, int room,
                           const std::vector<PushedBlock> &starts, int goal,
                           std::vector<std::pair<int, int>> *pushes,
                           size_t *first)
{
    // A state: the block's cell and the side the ball stands on (the ball
    // walks anywhere from there, so that is all of it that counts).
    const int count = layout.count;
    constexpr int UNSEEN = INT_MIN;
    std::vector<int> came((size_t)count * 5, UNSEEN), queue;
    std::vector<bool> seen((size_t)count, false);
    std::vector<int> stack;
    auto flood = [&](int block, int ball) {
        std::fill(seen.begin(), seen.end(), false);
        stack.assign(1, ball);
        seen[(size_t)ball] = true;
        while (!stack.empty()) {
            int cell = stack.back();
            stack.pop_back();
            for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                int next = cell + layout.step[(size_t)d];
                if (layout.cells.wall[(size_t)next] || occupied[(size_t)next] ||
                    next == block || seen[(size_t)next])
                    continue;
                seen[(size_t)next] = true;
                stack.push_back(next);
            }
        }
    };
    for (size_t k = 0; k < starts.size(); k++) {
        int block = starts[k].block, ball = starts[k].ball;
        int side = 0;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
            if (ball == block - layout.step[(size_t)d]) side = d;
        size_t state = (size_t)block * 5 + (size_t)side;
        if (came[state] != UNSEEN) continue;
        came[state] = -1 - (int)k; // a start, by its number
        queue.push_back((int)state);
    }
    for (size_t head = 0; head < queue.size(); head++) {
        int state = queue[head];
        int block = state / 5, side = state % 5;
        if (block == goal) {
            pushes->clear();
            for (int at = state; came[(size_t)at] >= 0; at = came[(size_t)at]) {
                int from = came[(size_t)at] / 5, d = at % 5;
                pushes->push_back({from, d});
            }
            int root = state;
            while (came[(size_t)root] >= 0) root = came[(size_t)root];
            *first = (size_t)(-came[(size_t)root] - 1);
            std::reverse(pushes->begin(), pushes->end());
            return true;
        }
        flood(block, block - layout.step[(size_t)side]);
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int step = layout.step[(size_t)d], to = block + step;
            if (!seen[(size_t)(block - step)] || occupied[(size_t)to] ||
                layout.room_of[(size_t)to] != room)
                continue;
            size_t next = (size_t)to * 5 + (size_t)d;
            if (came[next] != UNSEEN) continue;
            came[next] = state;
            queue.push_back((int)next);
        }
    }
    return false;
}

// The order in which blocks pushed into each goal room from outside fill
// it, found backwards: of the room full, the target a block can still be
// pushed onto from outside, every other one filled, is filled last; that
// one is left empty and the rest ordered alike. A room with no such order
// takes no room moves.
static void order_goal_rooms(SolverLayout *layout)
{
    const StuckCheck &cells = layout->cells;
    layout->room_of.assign((size_t)layout->count, -1);
    int rooms = 0;
    for (int start : layout->targets) {
        if (layout->room_of[(size_t)start] >= 0) continue;
        std::vector<int> room = {start};
        layout->room_of[(size_t)start] = rooms;
        for (size_t k = 0; k < room.size(); k++)
            for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                int next = room[k] + layout->step[(size_t)d];
                if (!cells.target[(size_t)next] ||
                    layout->room_of[(size_t)next] >= 0)
                    continue;
                layout->room_of[(size_t)next] = rooms;
                room.push_back(next);
            }
        rooms++;
        layout->room_order.push_back(room);
    }
    for (int r = 0; r < rooms; r++) {
        std::vector<int> left = layout->room_order[(size_t)r], order;
        // Pushes from outside onto the room: from a floor cell beside it,
        // the ball one further back.
        std::vector<PushedBlock> entries;
        for (int cell : left)
            for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                int step = layout->step[(size_t)d];
                int from = cell - step, ball = from - step;
                if (cells.wall[(size_t)from] || cells.target[(size_t)from] ||
                    ball < 0 || ball >= layout->count ||
                    cells.wall[(size_t)ball])
                    continue;
                entries.push_back({cell, from});
            }
        std::vector<bool> occupied((size_t)layout->count, false);
        std::vector<std::pair<int, int>> path;
        size_t first = 0;
        while (!left.empty()) {
            for (int cell : left) occupied[(size_t)cell] = true;
            bool found = false;
            for (size_t k = left.size(); k-- > 0 && !found;) {
                int goal = left[k];
                occupied[(size_t)goal] = false;
                std::vector<PushedBlock> open;
                for (const PushedBlock &entry : entries)
                    if (!occupied[(size_t)entry.block] &&
                        !occupied[(size_t)entry.ball])
                        open.push_back(entry);
                found = find_room_path(*layout, occupied, r, open, goal, &path,
                                       &first);
                occupied[(size_t)goal] = true;
                if (found) {
                    order.push_back(goal);
                    left.erase(left.begin() + (long)k);
                }
            }
            for (int cell : layout->room_order[(size_t)r])
                occupied[(size_t)cell] = false;
            if (!found) break;
        }
        if (!left.empty()) {
            for (int cell : layout->room_order[(size_t)r])
                layout->room_of[(size_t)cell] = -1;
            layout->room_order[(size_t)r].clear();
            continue;
        }
        std::reverse(order.begin(), order.end());
        layout->room_order[(size_t)r] = order;
    }
}

static bool prepare_layout(const Board &board, SolverLayout *layout)
{
    const int cells = count_cells(board);
    if (board.columns < 1 || board.rows < 1 ||
        board.columns > MOST_BOARD_COLUMNS || board.rows > MOST_BOARD_ROWS ||
        (int)board.wall.size() != cells || (int)board.target.size() != cells)
        return false;
    if (board.ball < 0 || board.ball >= cells) return false;
    prepare_stuck_check(board, &layout->cells);
    const StuckCheck &check = layout->cells;
    if (check.open) return false;
    layout->count = cells;
    layout->cell_bytes = cells <= 256 ? 1 : 2;
    for (int d = DIR_NONE; d <= DIR_DOWN; d++)
        layout->step[(size_t)d] = cell_step(board.columns, d);
    for (int cell = 0; cell < cells; cell++) {
        if (board.target[(size_t)cell] && !check.target[(size_t)cell])
            return false;
        if (check.target[(size_t)cell]) layout->targets.push_back(cell);
    }
    for (int cell : board.blocks)
        if (cell < 0 || cell >= cells || check.wall[(size_t)cell]) return false;
    if (board.blocks.empty() || layout->targets.size() != board.blocks.size())
        return false;
    for (int goal : layout->targets)
        layout->distance.push_back(
            push_distances_to(check.wall, board.columns, goal));
    order_goal_rooms(layout);
    return true;
}

// A position's cells in the state table's bytes: the blocks, ascending, then
// the region's name.
static void encode_state(const SolverLayout &layout, const int *cells, int n,
                         uint8_t *state)
{
    for (int i = 0; i < n; i++) {
        if (layout.cell_bytes == 1) {
            state[i] = (uint8_t)cells[i];
        } else {
            state[2 * i] = (uint8_t)(cells[i] & 0xFF);
            state[2 * i + 1] = (uint8_t)(cells[i] >> 8);
        }
    }
}

static void decode_state(const SolverLayout &layout, const uint8_t *state,
                         int n, int *cells)
{
    for (int i = 0; i < n; i++)
        cells[i] = layout.cell_bytes == 1
                       ? state[i]
                       : state[2 * i] | (state[2 * i + 1] << 8);
}

static void size_matching(Matching *m, int n)
{
    m->n = n;
    m->cost.resize((size_t)(n * n));
    m->u.assign((size_t)n + 1, 0);
    m->v.assign((size_t)n + 1, 0);
    m->match.assign((size_t)n + 1, 0);
    m->way.assign((size_t)n + 1, 0);
    m->low.resize((size_t)n + 1);
    m->used.resize((size_t)n + 1);
}

// Matches `row`, unmatched, keeping every other row matched: the potentials
// stay feasible for every row, so the matching stays the least.
static void match_row(Matching *m, int row)
{
    const int n = m->n;
    std::vector<int> &u = m->u, &v = m->v, &match = m->match, &way = m->way,
                     &low = m->low;
    std::vector<char> &used = m->used;
    match[0] = row;
    int column0 = 0;
    std::fill(low.begin(), low.end(), INT_MAX);
    std::fill(used.begin(), used.end(), false);
    do {
        used[(size_t)column0] = true;
        int row0 = match[(size_t)column0], delta = INT_MAX, column1 = 0;
        const int *costs = &m->cost[(size_t)((row0 - 1) * n)];
        for (int column = 1; column <= n; column++) {
            if (used[(size_t)column]) continue;
            int reduced =
                costs[column - 1] - u[(size_t)row0] - v[(size_t)column];
            if (reduced < low[(size_t)column]) {
                low[(size_t)column] = reduced;
                way[(size_t)column] = column0;
            }
            if (low[(size_t)column] < delta) {
                delta = low[(size_t)column];
                column1 = column;
            }
        }
        for (int column = 0; column <= n; column++) {
            if (used[(size_t)column]) {
                u[(size_t)match[(size_t)column]] += delta;
                v[(size_t)column] -= delta;
            } else {
                low[(size_t)column] -= delta;
            }
        }
        column0 = column1;
    } while (match[(size_t)column0] != 0);
    do {
        int column1 = way[(size_t)column0];
        match[(size_t)column0] = match[(size_t)column1];
        column0 = column1;
    } while (column0);
}

static int matching_total(const Matching &m)
{
    int total = 0;
    for (int column = 1; column <= m.n; column++)
        total +=
            m.cost[(size_t)((m.match[(size_t)column] - 1) * m.n + column - 1)];
    return total;
}

// Row `row` of the costs: the pushes from `cell` to each target.
static bool fill_costs(const SolverLayout &layout, Matching *m, int row,
                       int cell)
{
    const int n = m->n;
    bool any = false;
    int *costs = &m->cost[(size_t)((row - 1) * n)];
    for (int j = 0; j < n; j++) {
        int distance = layout.distance[(size_t)j][(size_t)cell];
        any = any || distance != NO_DISTANCE;
        costs[j] = distance == NO_DISTANCE ? MATCH_INFINITY : distance;
    }
    return any;
}

// Fewest pushes still needed if blocks never got in each other's way;
// -1 when some block can never be matched with a target. Leaves the
// matching in *m for rematch_block.
static int lower_bound(const SolverLayout &layout, const int *blocks, int n,
                       Matching *m)
{
    size_matching(m, n);
    for (int i = 0; i < n; i++)
        if (!fill_costs(layout, m, i + 1, blocks[i])) return -1;
    for (int row = 1; row <= n; row++) match_row(m, row);
    int total = matching_total(*m);
    return total >= MATCH_INFINITY ? -1 : total;
}

// The bound once block `i` of the position matched in `parent` stands on
// `cell`; `child` is scratch, as large as `parent`.
static int rematch_block(const SolverLayout &layout, const Matching &parent,
                         int i, int cell, Matching *child)
{
    child->n = parent.n;
    child->cost = parent.cost;
    child->u = parent.u;
    child->v = parent.v;
    child->match = parent.match;
    child->way.resize(parent.way.size());
    child->low.resize(parent.low.size());
    child->used.resize(parent.used.size());
    if (!fill_costs(layout, child, i + 1, cell)) return -1;
    for (int column = 1; column <= child->n; column++)
        if (child->match[(size_t)column] == i + 1)
            child->match[(size_t)column] = 0;
    match_row(child, i + 1);
    int total = matching_total(*child);
    return total >= MATCH_INFINITY ? -1 : total;
}

static uint32_t add_node(Search *search, const uint8_t *state, SearchNode node)
{
    search->nodes.push_back(node);
    return add_state(&search->states, state);
}

static void open_node(Search *search, uint32_t index, int pushes, int bound)
{
    size_t estimate = (size_t)(pushes + search->weight * bound);
    if (estimate >= search->open.size()) search->open.resize(estimate + 1);
    std::vector<std::vector<uint32_t>> &rated = search->open[estimate];
    if ((size_t)bound >= rated.size()) rated.resize((size_t)bound + 1);
    rated[(size_t)bound].push_back(index);
    // A re-opened position may be rated below the bucket under way.
    search->lowest = std::min(search->lowest, estimate);
}

// The next open position to expand, or -1 when none is left.
static long long take_open(Search *search)
{
    while (search->lowest < search->open.size()) {
        for (std::vector<uint32_t> &bucket : search->open[search->lowest]) {
            if (bucket.empty()) continue;
            uint32_t index = bucket.back();
            bucket.pop_back();
            return index;
        }
        search->lowest++;
    }
    return -1;
}

// Shortest walk for the ball from `from` to `to` around blocks; lower-case
// letters, or false when there is none.
static bool find_walk(const SolverLayout &layout,
                      const std::vector<bool> &occupied, int from, int to,
                      std::string *walk)
{
    std::vector<int> came((size_t)layout.count, -1);
    std::vector<int> queue = {from};
    came[(size_t)from] = from;
    for (size_t head = 0; head < queue.size() && came[(size_t)to] < 0; head++) {
        int cell = queue[head];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + layout.step[(size_t)d];
            if (layout.cells.wall[(size_t)next] || occupied[(size_t)next] ||
                came[(size_t)next] >= 0)
                continue;
            came[(size_t)next] = cell;
            queue.push_back(next);
        }
    }
    if (came[(size_t)to] < 0) return false;
    std::string letters;
    for (int cell = to; cell != from; cell = came[(size_t)cell]) {
        int step = cell - came[(size_t)cell];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
            if (layout.step[(size_t)d] == step) letters += DIR_WALK_LETTER[d];
    }
    std::reverse(letters.begin(), letters.end());
    *walk += letters;
    return true;
}

static std::string thread_walks(const SolverLayout &layout, const Board &board,
                                const std::vector<std::pair<int, int>> &pushes)
{
    std::vector<bool> occupied((size_t)layout.count, false);
    for (int cell : board.blocks) occupied[(size_t)cell] = true;
    int ball = board.ball;
    std::string lurd;
    for (const auto &[from, direction] : pushes) {
        int step = layout.step[(size_t)direction];
        find_walk(layout, occupied, ball, from - step, &lurd);
        lurd += DIR_PUSH_LETTER[direction];
        occupied[(size_t)from] = false;
        occupied[(size_t)(from + step)] = true;
        ball = from;
    }
    return lurd;
}

// The pushes of a room move, found again as the search found them, last
// first (as finish_solution gathers them).
static void add_room_pushes(const Search &search, uint32_t index,
                            std::vector<std::pair<int, int>> *pushes)
{
    const SolverLayout &layout = *search.layout;
    const SearchNode &node = search.nodes[index];
    const int n = (int)layout.targets.size();
    std::vector<int> before((size_t)n + 1), after((size_t)n + 1);
    decode_state(layout, state_at(search.states, node.parent), n + 1,
                 before.data());
    decode_state(layout, state_at(search.states, index), n + 1, after.data());
    std::vector<bool> occupied((size_t)layout.count, false);
    for (int i = 0; i < n; i++) occupied[(size_t)before[i]] = true;
    occupied[(size_t)node.pushed_from] = false;
    int goal = -1;
    for (int i = 0; i < n; i++)
        if (!occupied[(size_t)after[i]]) goal = after[i];
    int step = layout.step[(size_t)(node.direction & ~ROOM_MOVE)];
    int entered = node.pushed_from + node.length * step;
    std::vector<std::pair<int, int>> path;
    size_t first = 0;
    find_room_path(layout, occupied, layout.room_of[(size_t)goal],
                   {{entered, entered - step}}, goal, &path, &first);
    pushes->insert(pushes->end(), path.rbegin(), path.rend());
}

static SolveResult finish_solution(const Search &search, const Board &board,
                                   uint32_t goal)
{
    std::vector<std::pair<int, int>> pushes;
    const SolverLayout &layout = *search.layout;
    for (uint32_t index = goal; search.nodes[index].parent != NO_PARENT;
         index = search.nodes[index].parent) {
        const SearchNode &node = search.nodes[index];
        int direction = node.direction & ~ROOM_MOVE;
        int step = layout.step[(size_t)direction];
        if (node.direction & ROOM_MOVE) add_room_pushes(search, index, &pushes);
        for (int k = node.length - 1; k >= 0; k--)
            pushes.push_back({node.pushed_from + k * step, direction});
    }
    std::reverse(pushes.begin(), pushes.end());
    SolveResult result;
    result.status = SolveStatus::solved;
    result.pushes = (int)pushes.size();
    result.lurd = thread_walks(*search.layout, board, pushes);
    result.moves = (int)result.lurd.size();
    result.states = search.nodes.size();
    return result;
}

static bool all_on_targets(const SolverLayout &layout, const int *blocks, int n)
{
    for (int i = 0; i < n; i++)
        if (!layout.cells.target[(size_t)blocks[i]]) return false;
    return true;
}

// A cell a block can only cross along the axis of `step`: walls on both
// sides across it.
static bool in_tunnel(const SolverLayout &layout, int cell, int step)
{
    int across = std::abs(step) == 1 ? layout.step[DIR_DOWN] : 1;
    return layout.cells.wall[(size_t)(cell - across)] &&
           layout.cells.wall[(size_t)(cell + across)];
}

// A tunnel from `cell` on along `step` that ends in a wall: a block
// pushed in is never taken out again.
static bool dead_end_tunnel(const SolverLayout &layout, int cell, int step)
{
    for (; !layout.cells.wall[(size_t)cell]; cell += step)
        if (!in_tunnel(layout, cell, step)) return false;
    return true;
}

// Where a block pushed onto `to` by `step` comes to rest when a push into a
// tunnel goes on as one move: on while the way is free and the cell is
// neither a target, nor one of a dead-end tunnel whose next cell is a
// free target too. Parking a block in a tunnel is given up, so a search
// with these moves proves nothing when it runs out.
static int push_through_tunnel(const SolverLayout &layout,
                               const std::vector<bool> &occupied, int to,
                               int step)
{
    for (;;) {
        int next = to + step;
        if (!in_tunnel(layout, to, step) || layout.cells.wall[(size_t)next] ||
            occupied[(size_t)next] || layout.cells.dead[(size_t)next])
            return to;
        if (layout.cells.target[(size_t)to] &&
            !(layout.cells.target[(size_t)next] &&
              dead_end_tunnel(layout, to, step)))
            return to;
        to = next;
    }
}

// PI-corral pruning: an area the ball cannot reach (a corral) whose
// bordering blocks can be pushed only into it (I), each of those pushes
// within the ball's reach (P), and with a block off target somewhere on it,
// must be entered some time, and entering it first loses nothing: only its
// pushes are made, from the corral with the fewest. *allowed holds, for
// each block, the directions left to it.
static void cut_to_corral(Search *search, const int *blocks, int n,
                          std::vector<uint8_t> *allowed)
{
    const SolverLayout &layout = *search->layout;
    const StuckCheck &cells = layout.cells;
    const std::vector<bool> &occupied = search->region.occupied;
    const std::vector<bool> &reach = search->reach;
    std::vector<int> &corral = search->corral;
    corral.assign((size_t)layout.count, -1);
    allowed->assign((size_t)n, 0x1E); // every direction
    int areas = 0, fewest = INT_MAX;
    std::vector<uint8_t> pushes_in((size_t)n);
    for (int start = 0; start < layout.count; start++) {
        if (cells.wall[(size_t)start] || occupied[(size_t)start] ||
            reach[(size_t)start] || corral[(size_t)start] >= 0)
            continue;
        int area = areas++;
        std::vector<int> &stack = search->corral_cells;
        stack.assign(1, start);
        corral[(size_t)start] = area;
        while (!stack.empty()) {
            int cell = stack.back();
            stack.pop_back();
            for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                int next = cell + layout.step[(size_t)d];
                if (cells.wall[(size_t)next] || occupied[(size_t)next] ||
                    corral[(size_t)next] >= 0)
                    continue;
                corral[(size_t)next] = area;
                stack.push_back(next);
            }
        }
        bool fits = true, unfinished = false;
        int pushes = 0;
        for (int i = 0; i < n && fits; i++) {
            int block = blocks[i];
            pushes_in[(size_t)i] = 0;
            bool borders = false;
            for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
                borders =
                    borders ||
                    corral[(size_t)(block + layout.step[(size_t)d])] == area;
            if (!borders) continue;
            unfinished = unfinished || !cells.target[(size_t)block];
            for (int d = DIR_RIGHT; d <= DIR_DOWN && fits; d++) {
                int step = layout.step[(size_t)d];
                int to = block + step, from = block - step;
                bool free = !cells.wall[(size_t)to] && !occupied[(size_t)to] &&
                            !cells.dead[(size_t)to];
                bool into = free && corral[(size_t)to] == area;
                if (free && reach[(size_t)from] && !into) fits = false;
                // A push into it from outside that the ball cannot make now.
                if (into && !reach[(size_t)from] && !cells.wall[(size_t)from] &&
                    corral[(size_t)from] != area)
                    fits = false;
                if (into && reach[(size_t)from]) {
                    pushes_in[(size_t)i] |= (uint8_t)(1 << d);
                    pushes++;
                }
            }
        }
        if (!fits || !unfinished || pushes == 0 || pushes >= fewest) continue;
        fewest = pushes;
        for (int i = 0; i < n; i++)
            (*allowed)[(size_t)i] =
                pushes_in[(size_t)i]; // blocks away from it: none
    }
}

// A block that a push (down a tunnel, perhaps) brings from outside onto a
// goal room with an order goes on to the room's next free target at once,
// when the room holds just the blocks that come before it; a block that
// cannot go on so is not pushed in, and a room filled otherwise takes
// ordinary pushes. *to becomes its cell and *room_pushes the pushes on
// from there; false drops the push.
static bool move_through_room(Search *search, int block, int step, int *to,
                              int *room_pushes)
{
    const SolverLayout &layout = *search->layout;
    int room = layout.room_of[(size_t)*to];
    if (room < 0 || layout.room_of[(size_t)block] == room) return true;
    const std::vector<bool> &occupied = search->region.occupied;
    const std::vector<int> &order = layout.room_order[(size_t)room];
    size_t next = 0;
    while (next < order.size() && occupied[(size_t)order[next]]) next++;
    for (size_t k = next; k < order.size(); k++)
        if (occupied[(size_t)order[k]]) return true; // filled otherwise
    if (next == order.size()) return true;
    size_t first = 0;
    if (!find_room_path(layout, occupied, room, {{*to, *to - step}},
                        order[next], &search->room_path, &first))
        return false;
    *room_pushes = (int)search->room_path.size();
    *to = order[next];
    return true;
}

// Expands one closed node: every push the ball can reach that does not
// land in a deadlock. Returns the index of a solved child, or -1.
static long long expand_node(Search *search, uint32_t index)
{
    const SolverLayout &layout = *search->layout;
    StateTable &states = search->states;
    const int n = (int)layout.targets.size();
    int *current = search->current.data(), *child = search->child.data();
    std::vector<uint8_t> &state = search->scratch;
    decode_state(layout, state_at(states, index), n + 1, current);
    int pushes = search->nodes[index].pushes;
    // Stored positions are matched already; once more here keeps the
    // potentials for the children without storing them per position.
    lower_bound(layout, current, n, &search->matched);

    std::vector<bool> &occupied = search->region.occupied;
    for (int i = 0; i < n; i++) occupied[(size_t)current[i]] = true;
    mark_region(&search->region, current[n]);
    std::vector<bool> &reach = search->reach;
    for (int cell = 0; cell < layout.count; cell++)
        reach[(size_t)cell] = in_region(search->region, cell);

    std::vector<uint8_t> &allowed = search->allowed;
    if (search->corrals)
        cut_to_corral(search, current, n, &allowed);
    else
        allowed.assign((size_t)n, 0x1E);

    long long solved = -1;
    for (int i = 0; i < n && solved < 0; i++) {
        int block = current[i];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int step = layout.step[(size_t)d];
            int to = block + step;
            if (!(allowed[(size_t)i] >> d & 1) ||
                !reach[(size_t)(block - step)] ||
                layout.cells.wall[(size_t)to] || occupied[(size_t)to] ||
                layout.cells.dead[(size_t)to] ||
                (!layout.forbidden.empty() &&
                 (layout.forbidden[(size_t)block] >> d & 1)))
                continue;
            occupied[(size_t)block] = false;
            if (search->tunnels)
                to = push_through_tunnel(layout, occupied, to, step);
            int length = (to - block) / step, room_pushes = 0;
            if (search->rooms &&
                !move_through_room(search, block, step, &to, &room_pushes)) {
                occupied[(size_t)block] = true;
                continue;
            }
            occupied[(size_t)to] = true;
            bool stuck =
                wall_line_overfull(layout.cells, occupied, to) ||
                frozen_off_target(layout.cells, occupied, to, &search->frozen);
            // After a room move the ball stands where the block last was.
            int ball = room_pushes ? search->room_path.back().first : to - step;
            int region = stuck ? 0 : mark_region(&search->region, ball);
            occupied[(size_t)to] = false;
            occupied[(size_t)block] = true;
            if (stuck) continue;

            std::copy(current, current + n, child);
            child[i] = to;
            std::sort(child, child + n);
            child[n] = region;
            encode_state(layout, child, n + 1, state.data());
            SearchNode node = {
                index,           (uint16_t)(pushes + length + room_pushes),
                (uint16_t)block, (uint8_t)(d | (room_pushes ? ROOM_MOVE : 0)),
                false,           (uint8_t)length};
            long long seen = find_state(states, state.data());
            if (seen >= 0) {
                // A shorter way to a position still waiting in the open list.
                SearchNode &old = search->nodes[(size_t)seen];
                if (old.closed || old.pushes <= node.pushes) continue;
                old = node;
                open_node(search, (uint32_t)seen, node.pushes,
                          rematch_block(layout, search->matched, i, to,
                                        &search->rematched));
                continue;
            }
            int bound = rematch_block(layout, search->matched, i, to,
                                      &search->rematched);
            node.closed = bound < 0; // stored so it is never rated again
            uint32_t added = add_node(search, state.data(), node);
            if (bound < 0) continue;
            if (all_on_targets(layout, child, n)) {
                solved = added;
                break;
            }
            open_node(search, added, node.pushes, bound);
        }
    }
    for (int i = 0; i < n; i++) occupied[(size_t)current[i]] = false;
    return solved;
}

// Bytes a stored position takes at most besides its cells and its slot:
// its node and its places in the open lists.
constexpr size_t NODE_BYTES = sizeof(SearchNode) + 16;

// The most positions one search stores within `bytes`, its slots included.
// The table stays at most half full and doubles as it fills, holding both
// tables for a moment: the last doubling, to `slots`, holds one and a half
// times its slots while a quarter of them are taken. Each size of the
// table is tried for the most positions besides it.
static size_t positions_within(const SolverLayout &layout, size_t bytes)
{
    size_t each =
        (layout.targets.size() + 1) * (size_t)layout.cell_bytes + NODE_BYTES;
    size_t most = 0;
    for (size_t slots = FIRST_TABLE_SIZE;
         slots * sizeof(uint32_t) * 3 / 2 < bytes; slots *= 2) {
        size_t beside = (bytes - slots * sizeof(uint32_t) * 3 / 2) / each;
        most = std::max(most, std::min(slots / 2 - 1, beside));
    }
    return most;
}

// The most positions the hint's searches store together within
// MOST_HINT_BYTES.
static size_t hint_state_cap(const SolverLayout &layout)
{
    return positions_within(layout, MOST_HINT_BYTES);
}

// One A* pass of the given kind, up to `deadline` (when timed) and
// `most_states` positions. `quit`, when given, stops it as the stop flag
// does.
static SolveResult run_search(const SolverLayout &layout, const Board &board,
                              SearchKind kind, const SolveLimits &limits,
                              std::chrono::steady_clock::time_point deadline,
                              size_t most_states,
                              const std::atomic<bool> *quit = nullptr)
{
    SolveResult result;
    Search search;
    search.layout = &layout;
    search.weight = kind.weight;
    // Forbidden pushes are for proofs, which need every position.
    search.tunnels = kind.tunnels && layout.forbidden.empty();
    search.corrals = kind.corrals && layout.forbidden.empty();
    search.rooms = kind.rooms && layout.forbidden.empty();
    prepare_region(&search.region, &layout.cells.wall, layout.cells.columns);
    search.reach.assign((size_t)layout.count, false);
    const int n = (int)board.blocks.size();
    search.states.stride = (size_t)((n + 1) * layout.cell_bytes);
    search.scratch.resize(search.states.stride);
    search.current.resize((size_t)n + 1);
    search.child.resize((size_t)n + 1);
    // Held at once for a search of bounded size: a table that doubled as it
    // grew would hold up to twice its positions for a moment, and the pages
    // are only taken as they fill.
    if (most_states <= hint_state_cap(layout)) {
        search.nodes.reserve(most_states + 1);
        search.states.pool.reserve((most_states + 1) * search.states.stride);
    }

    std::vector<int> start = board.blocks;
    std::sort(start.begin(), start.end());
    for (int i = 0; i < n; i++) search.region.occupied[(size_t)start[i]] = true;
    start.push_back(mark_region(&search.region, board.ball));
    for (int i = 0; i < n; i++)
        search.region.occupied[(size_t)start[i]] = false;
    int estimate = lower_bound(layout, start.data(), n, &search.matched);
    result.status = SolveStatus::unsolvable;
    if (estimate < 0) return result;
    encode_state(layout, start.data(), n + 1, search.scratch.data());
    uint32_t root = add_node(&search, search.scratch.data(),
                             {NO_PARENT, 0, 0, 0, false, 0});
    if (estimate == 0) return finish_solution(search, board, root);
    open_node(&search, root, 0, estimate);

    unsigned expanded = 0;
    for (long long next = take_open(&search); next >= 0;
         next = take_open(&search)) {
        uint32_t index = (uint32_t)next;
        if (search.nodes[index].closed) continue;
        search.nodes[index].closed = true;
        long long goal = expand_node(&search, index);
        if (goal >= 0) return finish_solution(search, board, (uint32_t)goal);
        result.states = search.nodes.size();
        if ((limits.stop && limits.stop->load(std::memory_order_relaxed)) ||
            (quit && quit->load(std::memory_order_relaxed))) {
            result.status = SolveStatus::stopped;
            return result;
        }
        bool out_of_time = limits.seconds > 0 &&
                           ++expanded % CLOCK_EVERY == 0 &&
                           std::chrono::steady_clock::now() >= deadline;
        if (out_of_time || search.nodes.size() >= most_states) {
            result.status = SolveStatus::limit_reached;
            return result;
        }
    }
    result.states = search.nodes.size();
    return result;
}

static int count_threads(const SolveLimits &limits)
{
    if (limits.threads > 0) return limits.threads;
    int cores = (int)std::thread::hardware_concurrency();
    return std::max(1, cores - 1);
}

// The searches side by side. The first solution found is not taken at
// once: the others go on for as long again (at least LEAST_WAIT_SECONDS,
// at most BETTER_ANSWER_SECONDS), and the one with the fewest pushes
// answers, a proven fewest before another of as many, so that a level the
// push-optimal search settles within moments gets its fewest pushes. A
// proof that there is no solution answers at once.
static SolveResult run_portfolio(const SolverLayout &layout, const Board &board,
                                 const SolveLimits &limits, size_t budget,
                                 std::chrono::steady_clock::time_point deadline,
                                 int threads)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::atomic<bool> answered{false};
    std::mutex answer_lock;
    std::condition_variable news;
    SolveResult answer;
    answer.status = SolveStatus::limit_reached;
    answer.fewest = false;
    bool have_answer = false, proved = false;
    Clock::time_point first_answer;
    int running = threads;
    size_t states = 0;
    constexpr int kinds = (int)(sizeof PORTFOLIO / sizeof PORTFOLIO[0]);
    size_t share = std::max<size_t>(
        1,
        std::min(budget / (size_t)threads,
                 positions_within(layout, MOST_HINT_BYTES / (size_t)threads)));
    auto work = [&](int k) {
        const SearchKind &kind = PORTFOLIO[k % kinds];
        SolveResult result =
            run_search(layout, board, kind, limits, deadline, share, &answered);
        bool complete = !kind.tunnels && !kind.corrals && !kind.rooms;
        result.fewest = kind.weight == 1 && complete;
        std::lock_guard<std::mutex> hold(answer_lock);
        states += result.states;
        running--;
        // Tunnel moves leave positions out: running out proves nothing.
        if (result.status == SolveStatus::unsolvable && complete &&
            !have_answer) {
            answer = result;
            have_answer = proved = true;
        } else if (result.status == SolveStatus::solved && !proved &&
                   (!have_answer || result.pushes < answer.pushes ||
                    (result.pushes == answer.pushes && result.fewest &&
                     !answer.fewest))) {
            if (!have_answer) first_answer = Clock::now();
            answer = result;
            have_answer = true;
        }
        news.notify_all();
    };
    std::vector<std::thread> pool;
    for (int k = 0; k < threads; k++) pool.emplace_back(work, k);
    {
        std::unique_lock<std::mutex> hold(answer_lock);
        news.wait(hold, [&] { return have_answer || running == 0; });
        if (have_answer && !proved && running > 0) {
            auto seconds = [](double s) {
                return std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(s));
            };
            auto grace = std::clamp<Clock::duration>(
                first_answer - start, seconds(LEAST_WAIT_SECONDS),
                seconds(BETTER_ANSWER_SECONDS));
            news.wait_until(hold, first_answer + grace, [&] {
                return running == 0 || proved || answer.fewest;
            });
        }
        answered = true;
    }
    for (std::thread &thread : pool) thread.join();
    if (!have_answer && limits.stop && limits.stop->load())
        answer.status = SolveStatus::stopped;
    answer.states = states;
    return answer;
}

SolveResult solve_board(const Board &board, const SolveLimits &limits)
{
    SolverLayout layout;
    if (!prepare_layout(board, &layout)) return SolveResult{};
    if ((int)limits.forbidden_pushes.size() == count_cells(board))
        layout.forbidden = limits.forbidden_pushes;
    auto start = std::chrono::steady_clock::now();
    auto time_at = [&](double share) {
        return start +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(limits.seconds * share));
    };
    if (limits.fewest_pushes)
        return run_search(layout, board, PUSH_OPTIMAL, limits, time_at(1),
                          limits.most_states);

    size_t budget = std::min(limits.most_states, hint_state_cap(layout));
    int threads = count_threads(limits);
    if (threads > 1)
        return run_portfolio(layout, board, limits, budget, time_at(1),
                             threads);

    SolveResult result =
        run_search(layout, board, PUSH_OPTIMAL, limits, time_at(OPTIMAL_SHARE),
                   (size_t)(budget * OPTIMAL_SHARE));
    // Each pass starts afresh: a position rated with another weight is rated
    // differently, and the state table is what the memory bound counts.
    constexpr int passes =
        (int)(sizeof FALLBACK_WEIGHTS / sizeof FALLBACK_WEIGHTS[0]);
    size_t most_states = (size_t)(budget * (1 - OPTIMAL_SHARE) / passes);
    for (int pass = 0;
         pass < passes && result.status == SolveStatus::limit_reached; pass++) {
        double until =
            OPTIMAL_SHARE + (1 - OPTIMAL_SHARE) * (pass + 1) / passes;
        result = run_search(layout, board,
                            {FALLBACK_WEIGHTS[pass], false, false, false},
                            limits, time_at(until), most_states);
        result.fewest = false;
    }
    return result;
}

SolveResult solve_board(const Board &board, size_t state_limit)
{
    SolveLimits limits;
    limits.most_states = state_limit;
    return solve_board(board, limits);
}

bool replay_solution(const Board &board, const std::string &lurd, int *pushes)
{
    Board end;
    return replay_moves(board, lurd, &end, pushes) && board_solved(end);
}
