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
    std::vector<int> targets;
    std::vector<std::vector<int>> distance; // [target][cell]
    // SolveLimits::forbidden_pushes. Dead cells and the bound are worked
    // out as if every push were allowed: with fewer they still never
    // overrate a position, so an exhausted search still proves no solution.
    std::array<uint8_t, BOARD_CELLS> forbidden{};
};

struct SearchNode {
    uint32_t parent;
    uint16_t pushes;
    uint8_t pushed_from; // block cell before the push
    uint8_t direction;
    bool closed;
};

struct Search {
    const SolverLayout *layout = nullptr;
    StateTable states; // node i is position i
    std::vector<SearchNode> nodes;
    std::vector<std::vector<uint32_t>> open; // by pushes + lower bound
    RegionScratch region;
    std::vector<int> frozen; // scratch of the freeze check
    size_t lowest = 0;       // no open position rated below
    int weight = 1;          // of the lower bound in a rating;
                             // above 1 the pushes are not the
                             // fewest
};

} // namespace

std::vector<int> push_distances_to(const std::array<bool, BOARD_CELLS> &wall,
                                   int goal)
{
    std::vector<int> distance(BOARD_CELLS, NO_DISTANCE);
    std::vector<int> queue = {goal};
    distance[goal] = 0;
    for (size_t head = 0; head < queue.size(); head++) {
        int cell = queue[head];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            // A block arrives at `cell` from `before`, pushed by a ball
            // standing one further back.
            int before = cell - POSITION_STEP[d];
            int ball = before - POSITION_STEP[d];
            if (before < 0 || before >= BOARD_CELLS || ball < 0 ||
                ball >= BOARD_CELLS)
                continue;
            if (wall[before] || wall[ball] || distance[before] != NO_DISTANCE)
                continue;
            distance[before] = distance[cell] + 1;
            queue.push_back(before);
        }
    }
    return distance;
}

static bool prepare_layout(const Board &board, SolverLayout *layout)
{
    if (board.ball < 0 || board.ball >= BOARD_CELLS) return false;
    prepare_stuck_check(board, &layout->cells);
    const StuckCheck &cells = layout->cells;
    if (cells.open) return false;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (board.target[cell] && !cells.target[cell]) return false;
        if (cells.target[cell]) layout->targets.push_back(cell);
    }
    for (int cell : board.blocks)
        if (cell < 0 || cell >= BOARD_CELLS || cells.wall[cell]) return false;
    if (board.blocks.empty() || layout->targets.size() != board.blocks.size())
        return false;
    for (int goal : layout->targets)
        layout->distance.push_back(push_distances_to(cells.wall, goal));
    return true;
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
static int lower_bound(const SolverLayout &layout, const uint8_t *blocks, int n)
{
    thread_local std::vector<int> cost;
    cost.resize((size_t)(n * n));
    for (int i = 0; i < n; i++) {
        bool any = false;
        for (int j = 0; j < n; j++) {
            int distance = layout.distance[j][blocks[i]];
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
                      const std::array<bool, BOARD_CELLS> &occupied, int from,
                      int to, std::string *walk)
{
    std::array<int, BOARD_CELLS> came{};
    came.fill(-1);
    std::vector<int> queue = {from};
    came[from] = from;
    for (size_t head = 0; head < queue.size() && came[to] < 0; head++) {
        int cell = queue[head];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + POSITION_STEP[d];
            if (layout.cells.wall[next] || occupied[next] || came[next] >= 0)
                continue;
            came[next] = cell;
            queue.push_back(next);
        }
    }
    if (came[to] < 0) return false;
    std::string letters;
    for (int cell = to; cell != from; cell = came[cell]) {
        int step = cell - came[cell];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
            if (POSITION_STEP[d] == step) letters += DIR_WALK_LETTER[d];
    }
    std::reverse(letters.begin(), letters.end());
    *walk += letters;
    return true;
}

static std::string thread_walks(const SolverLayout &layout, const Board &board,
                                const std::vector<std::pair<int, int>> &pushes)
{
    std::array<bool, BOARD_CELLS> occupied{};
    for (int cell : board.blocks) occupied[cell] = true;
    int ball = board.ball;
    std::string lurd;
    for (const auto &[from, direction] : pushes) {
        find_walk(layout, occupied, ball, from - POSITION_STEP[direction],
                  &lurd);
        lurd += DIR_PUSH_LETTER[direction];
        occupied[from] = false;
        occupied[from + POSITION_STEP[direction]] = true;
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

static bool all_on_targets(const SolverLayout &layout, const uint8_t *blocks,
                           int n)
{
    for (int i = 0; i < n; i++)
        if (!layout.cells.target[blocks[i]]) return false;
    return true;
}

// Expands one closed node: every push the ball can reach that does not
// land in a deadlock. Returns the index of a solved child, or -1.
static long long expand_node(Search *search, uint32_t index)
{
    const SolverLayout &layout = *search->layout;
    StateTable &states = search->states;
    const int n = (int)states.stride - 1;
    uint8_t current[BOARD_CELLS], child[BOARD_CELLS];
    std::memcpy(current, state_at(states, index), states.stride);
    int pushes = search->nodes[index].pushes;

    std::array<bool, BOARD_CELLS> &occupied = search->region.occupied;
    occupied.fill(false);
    for (int i = 0; i < n; i++) occupied[current[i]] = true;
    mark_region(&search->region, current[n]);
    std::array<bool, BOARD_CELLS> reach{};
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        reach[cell] = in_region(search->region, cell);

    for (int i = 0; i < n; i++) {
        int block = current[i];
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int to = block + POSITION_STEP[d];
            if (!reach[block - POSITION_STEP[d]] || layout.cells.wall[to] ||
                occupied[to] || layout.cells.dead[to] ||
                (layout.forbidden[block] >> d & 1))
                continue;
            occupied[block] = false;
            occupied[to] = true;
            bool stuck =
                wall_line_overfull(layout.cells, occupied, to) ||
                frozen_off_target(layout.cells, occupied, to, &search->frozen);
            int region = stuck ? 0 : mark_region(&search->region, block);
            occupied[to] = false;
            occupied[block] = true;
            if (stuck) continue;

            std::memcpy(child, current, n);
            child[i] = (uint8_t)to;
            std::sort(child, child + n);
            child[n] = (uint8_t)region;
            SearchNode node = {index, (uint16_t)(pushes + 1), (uint8_t)block,
                               (uint8_t)d, false};
            long long seen = find_state(states, child);
            if (seen >= 0) {
                // A shorter way to a position still waiting in the open list.
                SearchNode &old = search->nodes[seen];
                if (old.closed || old.pushes <= node.pushes) continue;
                old = node;
                open_node(search, (uint32_t)seen,
                          node.pushes +
                              search->weight * lower_bound(layout, child, n));
                continue;
            }
            int bound = lower_bound(layout, child, n);
            node.closed = bound < 0; // stored so it is never rated again
            uint32_t added = add_node(search, child, node);
            if (bound < 0) continue;
            if (all_on_targets(layout, child, n)) return added;
            open_node(search, added, node.pushes + search->weight * bound);
        }
    }
    return -1;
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
    search.region.wall = &layout.cells.wall;
    const int n = (int)board.blocks.size();
    search.states.stride = n + 1;

    std::vector<uint8_t> state(search.states.stride);
    std::vector<int> sorted = board.blocks;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; i++) {
        state[i] = (uint8_t)sorted[i];
        search.region.occupied[sorted[i]] = true;
    }
    state[n] = (uint8_t)mark_region(&search.region, board.ball);
    int estimate = lower_bound(layout, state.data(), n);
    result.status = SolveStatus::unsolvable;
    if (estimate < 0) return result;
    uint32_t root =
        add_node(&search, state.data(), {NO_PARENT, 0, 0, 0, false});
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
