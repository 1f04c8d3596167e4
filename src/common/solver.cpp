// Push-optimal solver: A* over block positions with the ball's region
// normalised, a minimum-matching lower bound, dead-square and freeze
// deadlock pruning, then a walk is threaded between the pushes for LURD.
// When fewest pushes are not asked for, a search that runs out of its
// share of the budget hands over to searches that trust the bound more
// (weighted A*): they settle for longer solutions but reach them far sooner
// on levels where blocks must leave targets and come back.
#include "lurd.h"
#include "solve.h"
#include "state_table.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace {

constexpr int NO_DISTANCE = -1;
constexpr int MATCH_INFINITY = 1 << 20; // cost of a block-target pair that
                                        // can never happen
constexpr uint32_t NO_PARENT = UINT32_MAX;
// The clock is read once every this many expanded positions: often enough
// to stop within a millisecond or two, rarely enough to cost nothing.
constexpr unsigned CLOCK_EVERY = 64;
// Without fewest pushes asked for: the share of the time and of the
// positions the push-optimal search has, and the weights of the searches
// that follow it, splitting what is left evenly. A large weight finds some
// solution of goal-room levels soon; a small one keeps closer to the
// fewest pushes where the large one wanders. Measured on small public
// collections: every level solved push-optimally within the first share.
constexpr double OPTIMAL_SHARE = 0.3;
constexpr int FALLBACK_WEIGHTS[] = {20, 4};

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
};

struct SearchNode {
    uint32_t parent;
    uint16_t pushes;
    uint16_t pushed_from; // block cell before the push
    uint8_t direction;
    bool closed;
};

struct Search {
    const SolverLayout *layout = nullptr;
    StateTable states; // node i is position i
    std::vector<SearchNode> nodes;
    std::vector<std::vector<uint32_t>> open; // by pushes + lower bound
    RegionScratch region;
    std::vector<int> frozen;         // scratch of the freeze check
    std::vector<bool> reach;         // the ball's region, one flag a cell
    std::vector<uint8_t> scratch;    // a position in the table's bytes
    std::vector<int> current, child; // positions' cells while expanding
    size_t lowest = 0;               // no open position rated below
    int weight = 1;                  // of the lower bound in a rating;
                                     // above 1 the pushes are not the
                                     // fewest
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

// Hungarian method on a square matrix; returns the least total cost.
static int minimum_matching(const std::vector<int> &cost, int n)
{
    // Called for every position stored: the buffers are kept between calls
    // (one set per thread, as the game's search runs beside the tools').
    thread_local std::vector<int> u, v, match, way, low;
    thread_local std::vector<char> used;
    u.assign(n + 1, 0);
    v.assign(n + 1, 0);
    match.assign(n + 1, 0);
    way.assign(n + 1, 0);
    low.resize(n + 1);
    used.resize(n + 1);
    for (int row = 1; row <= n; row++) {
        match[0] = row;
        int column0 = 0;
        std::fill(low.begin(), low.end(), INT_MAX);
        std::fill(used.begin(), used.end(), false);
        do {
            used[column0] = true;
            int row0 = match[column0], delta = INT_MAX, column1 = 0;
            for (int column = 1; column <= n; column++) {
                if (used[column]) continue;
                int reduced =
                    cost[(row0 - 1) * n + column - 1] - u[row0] - v[column];
                if (reduced < low[column]) {
                    low[column] = reduced;
                    way[column] = column0;
                }
                if (low[column] < delta) {
                    delta = low[column];
                    column1 = column;
                }
            }
            for (int column = 0; column <= n; column++) {
                if (used[column]) {
                    u[match[column]] += delta;
                    v[column] -= delta;
                } else {
                    low[column] -= delta;
                }
            }
            column0 = column1;
        } while (match[column0] != 0);
        do {
            int column1 = way[column0];
            match[column0] = match[column1];
            column0 = column1;
        } while (column0);
    }
    int total = 0;
    for (int column = 1; column <= n; column++)
        total += cost[(match[column] - 1) * n + column - 1];
    return total;
}

// Fewest pushes still needed if blocks never got in each other's way;
// -1 when some block can never be matched with a target.
static int lower_bound(const SolverLayout &layout, const int *blocks, int n)
{
    thread_local std::vector<int> cost;
    cost.resize((size_t)(n * n));
    for (int i = 0; i < n; i++) {
        bool any = false;
        for (int j = 0; j < n; j++) {
            int distance = layout.distance[(size_t)j][(size_t)blocks[i]];
            any = any || distance != NO_DISTANCE;
            cost[i * n + j] =
                distance == NO_DISTANCE ? MATCH_INFINITY : distance;
        }
        if (!any) return -1;
    }
    int total = minimum_matching(cost, n);
    return total >= MATCH_INFINITY ? -1 : total;
}

static uint32_t add_node(Search *search, const uint8_t *state, SearchNode node)
{
    search->nodes.push_back(node);
    return add_state(&search->states, state);
}

static void open_node(Search *search, uint32_t index, int estimate)
{
    if ((size_t)estimate >= search->open.size())
        search->open.resize(estimate + 1);
    search->open[estimate].push_back(index);
    // A re-opened position may be rated below the bucket under way.
    search->lowest = std::min(search->lowest, (size_t)estimate);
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

static SolveResult finish_solution(const Search &search, const Board &board,
                                   uint32_t goal)
{
    std::vector<std::pair<int, int>> pushes;
    for (uint32_t index = goal; search.nodes[index].parent != NO_PARENT;
         index = search.nodes[index].parent)
        pushes.push_back(
            {search.nodes[index].pushed_from, search.nodes[index].direction});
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

    std::vector<bool> &occupied = search->region.occupied;
    for (int i = 0; i < n; i++) occupied[(size_t)current[i]] = true;
    mark_region(&search->region, current[n]);
    std::vector<bool> &reach = search->reach;
    for (int cell = 0; cell < layout.count; cell++)
        reach[(size_t)cell] = in_region(search->region, cell);

    long long solved = -1;
    for (int i = 0; i < n && solved < 0; i++) {
        int block = current[i];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int step = layout.step[(size_t)d];
            int to = block + step;
            if (!reach[(size_t)(block - step)] ||
                layout.cells.wall[(size_t)to] || occupied[(size_t)to] ||
                layout.cells.dead[(size_t)to] ||
                (!layout.forbidden.empty() &&
                 (layout.forbidden[(size_t)block] >> d & 1)))
                continue;
            occupied[(size_t)block] = false;
            occupied[(size_t)to] = true;
            bool stuck =
                wall_line_overfull(layout.cells, occupied, to) ||
                frozen_off_target(layout.cells, occupied, to, &search->frozen);
            int region = stuck ? 0 : mark_region(&search->region, block);
            occupied[(size_t)to] = false;
            occupied[(size_t)block] = true;
            if (stuck) continue;

            std::copy(current, current + n, child);
            child[i] = to;
            std::sort(child, child + n);
            child[n] = region;
            encode_state(layout, child, n + 1, state.data());
            SearchNode node = {index, (uint16_t)(pushes + 1), (uint16_t)block,
                               (uint8_t)d, false};
            long long seen = find_state(states, state.data());
            if (seen >= 0) {
                // A shorter way to a position still waiting in the open list.
                SearchNode &old = search->nodes[(size_t)seen];
                if (old.closed || old.pushes <= node.pushes) continue;
                old = node;
                open_node(search, (uint32_t)seen,
                          node.pushes +
                              search->weight * lower_bound(layout, child, n));
                continue;
            }
            int bound = lower_bound(layout, child, n);
            node.closed = bound < 0; // stored so it is never rated again
            uint32_t added = add_node(search, state.data(), node);
            if (bound < 0) continue;
            if (all_on_targets(layout, child, n)) {
                solved = added;
                break;
            }
            open_node(search, added, node.pushes + search->weight * bound);
        }
    }
    for (int i = 0; i < n; i++) occupied[(size_t)current[i]] = false;
    return solved;
}

// One A* pass with the given weight, up to `deadline` (when timed) and
// `most_states` positions.
static SolveResult run_search(const SolverLayout &layout, const Board &board,
                              int weight, const SolveLimits &limits,
                              std::chrono::steady_clock::time_point deadline,
                              size_t most_states)
{
    SolveResult result;
    Search search;
    search.layout = &layout;
    search.weight = weight;
    prepare_region(&search.region, &layout.cells.wall, layout.cells.columns);
    search.reach.assign((size_t)layout.count, false);
    const int n = (int)board.blocks.size();
    search.states.stride = (size_t)((n + 1) * layout.cell_bytes);
    search.scratch.resize(search.states.stride);
    search.current.resize((size_t)n + 1);
    search.child.resize((size_t)n + 1);

    std::vector<int> start = board.blocks;
    std::sort(start.begin(), start.end());
    for (int i = 0; i < n; i++) search.region.occupied[(size_t)start[i]] = true;
    start.push_back(mark_region(&search.region, board.ball));
    for (int i = 0; i < n; i++)
        search.region.occupied[(size_t)start[i]] = false;
    int estimate = lower_bound(layout, start.data(), n);
    result.status = SolveStatus::unsolvable;
    if (estimate < 0) return result;
    encode_state(layout, start.data(), n + 1, search.scratch.data());
    uint32_t root =
        add_node(&search, search.scratch.data(), {NO_PARENT, 0, 0, 0, false});
    if (estimate == 0) return finish_solution(search, board, root);
    open_node(&search, root, weight * estimate);

    unsigned expanded = 0;
    while (search.lowest < search.open.size()) {
        std::vector<uint32_t> &bucket = search.open[search.lowest];
        if (bucket.empty()) {
            search.lowest++;
            continue;
        }
        uint32_t index = bucket.back();
        bucket.pop_back();
        if (search.nodes[index].closed) continue;
        search.nodes[index].closed = true;
        long long goal = expand_node(&search, index);
        if (goal >= 0) return finish_solution(search, board, (uint32_t)goal);
        result.states = search.nodes.size();
        if (limits.stop && limits.stop->load(std::memory_order_relaxed)) {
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
        return run_search(layout, board, 1, limits, time_at(1),
                          limits.most_states);

    SolveResult result =
        run_search(layout, board, 1, limits, time_at(OPTIMAL_SHARE),
                   (size_t)(limits.most_states * OPTIMAL_SHARE));
    // Each pass starts afresh: a position rated with another weight is rated
    // differently, and the state table is what the memory bound counts.
    constexpr int passes =
        (int)(sizeof FALLBACK_WEIGHTS / sizeof FALLBACK_WEIGHTS[0]);
    size_t most_states =
        (size_t)(limits.most_states * (1 - OPTIMAL_SHARE) / passes);
    for (int pass = 0;
         pass < passes && result.status == SolveStatus::limit_reached; pass++) {
        double until =
            OPTIMAL_SHARE + (1 - OPTIMAL_SHARE) * (pass + 1) / passes;
        result = run_search(layout, board, FALLBACK_WEIGHTS[pass], limits,
                            time_at(until), most_states);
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
