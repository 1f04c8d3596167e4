// Figures a level is judged by (sealed and shut-in start, openings, safe
// first pushes, block changes, filler blocks, unused pockets, the room's
// shape) and the rules a shipped set must keep.
//
// Rules of the shipped set, checked by judge_set:
//  - every level valid and solved;
//  - levels 1 to TEACHING_LEVELS hold at most TEACHING_MOST_BLOCKS blocks;
//  - after the teaching levels, no level opens with more than
//    MOST_FORCED_OPENING forced pushes;
//  - at most SET_MOST_SEALED_STARTS levels start with the ball sealed in;
//  - at most SET_MOST_FILLER_BLOCKS filler blocks in the whole set;
//  - at most SET_MOST_UNUSED_POCKETS unused pocket cells in the whole set;
//  - no level has a bare wall (no floor among its eight neighbours) or
//    enclosed ground (open cells nobody can reach);
//  - at most SET_MOST_SPARE_FLOOR spare floor cells in the whole set;
//  - after the teaching levels: detour at least LEAST_DETOUR each and
//    MEDIAN_LEAST_DETOUR in the middle; at most SET_MOST_CROWDED_LEVELS
//    levels of CROWDED_BLOCKS blocks or more, none over MOST_BLOCKS; median
//    fewest pushes at most MEDIAN_MOST_PUSHES; no level over MOST_MOVES moves;
//  - never more than MOST_FAMILY_RUN levels of one family in a row;
//  - after the teaching levels, every level carries a proof line and
//    every proof holds;
//  - at most SET_MOST_LATE_SHUT_STARTS shut-in starts in levels
//    LATE_FIRST_LEVEL to LATE_LAST_LEVEL;
//  - at least one in READING_SHARE of the levels after the teaching ones,
//    up to ROOMS_LAST_LEVEL, has READING_LEAST_SAFE safe first pushes;
//  - levels of one family more than FAMILY_LEAST_GAP places apart, at
//    most FAMILY_MOST_LEVELS of them;
//  - no two levels of the set, one of them after the teaching levels and
//    not past ROOMS_LAST_LEVEL, are one room turned or mirrored.
#include "levels_core.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr int NO_BLOCK = -1;
constexpr int POCKET_WALLS = 3; // walls round a dead-end cell

// The cells the ball reaches from `ball` without pushing.
std::array<bool, BOARD_CELLS>
walkable_from(const Board &board, const std::array<bool, BOARD_CELLS> &occupied,
              int ball)
{
    std::array<bool, BOARD_CELLS> seen{};
    std::vector<int> stack = {ball};
    seen[ball] = true;
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + POSITION_STEP[d];
            if (board.wall[next] || occupied[next] || seen[next]) continue;
            seen[next] = true;
            stack.push_back(next);
        }
    }
    return seen;
}

// Cells from which no target can ever be reached by pushing.
std::array<bool, BOARD_CELLS> dead_cells(const Board &board)
{
    std::array<bool, BOARD_CELLS> dead;
    dead.fill(true);
    for (int goal = 0; goal < BOARD_CELLS; goal++) {
        if (!board.target[goal]) continue;
        std::vector<int> distance =
            push_distances_to(board.wall, board.columns, goal);
        for (int cell = 0; cell < BOARD_CELLS; cell++)
            if (distance[cell] >= 0) dead[cell] = false;
    }
    return dead;
}

struct Push {
    int from;
    int direction;
};

// Pushes the ball can make from here that do not put a block where it can
// never reach a target.
std::vector<Push> opening_pushes(const Board &board,
                                 const std::array<bool, BOARD_CELLS> &dead,
                                 const std::array<bool, BOARD_CELLS> &occupied,
                                 int ball)
{
    std::array<bool, BOARD_CELLS> reach = walkable_from(board, occupied, ball);
    std::vector<Push> pushes;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!occupied[cell]) continue;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int behind = cell - POSITION_STEP[d],
                ahead = cell + POSITION_STEP[d];
            if (!reach[behind] || board.wall[ahead] || occupied[ahead] ||
                dead[ahead])
                continue;
            pushes.push_back({cell, d});
        }
    }
    return pushes;
}

bool all_blocks_home(const Board &board,
                     const std::array<bool, BOARD_CELLS> &occupied)
{
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (occupied[cell] && !board.target[cell]) return false;
    return true;
}

// Pushes made from the start while each position offers only one.
int count_forced_opening(const Board &board,
                         const std::array<bool, BOARD_CELLS> &dead, int limit)
{
    std::array<bool, BOARD_CELLS> occupied{};
    for (int cell : board.blocks) occupied[cell] = true;
    int ball = board.ball, forced = 0;
    while (forced < limit && !all_blocks_home(board, occupied)) {
        std::vector<Push> pushes = opening_pushes(board, dead, occupied, ball);
        if (pushes.size() != 1) break;
        occupied[pushes[0].from] = false;
        occupied[pushes[0].from + POSITION_STEP[pushes[0].direction]] = true;
        ball = pushes[0].from;
        forced++;
    }
    return forced;
}

bool is_pocket(const Board &board, const std::vector<bool> &inside, int cell)
{
    if (!inside[cell] || board.target[cell]) return false;
    int walls = 0;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        walls += board.wall[cell + POSITION_STEP[d]];
    return walls >= POCKET_WALLS;
}

// Replays the solution and notes which block each push moves, how often,
// and every cell a block or the ball stood on.
void follow_solution(const Board &board, const std::string &lurd,
                     LevelFigures *figures, std::vector<bool> *entered)
{
    std::array<int, BOARD_CELLS> block_at;
    block_at.fill(NO_BLOCK);
    std::vector<int> pushes_of(board.blocks.size(), 0);
    for (size_t k = 0; k < board.blocks.size(); k++) {
        block_at[board.blocks[k]] = (int)k;
        (*entered)[board.blocks[k]] = true;
    }
    int ball = board.ball, last_pushed = NO_BLOCK;
    (*entered)[ball] = true;
    for (char letter : lurd) {
        int direction = direction_of_letter(letter);
        if (direction == DIR_NONE) return;
        ball += POSITION_STEP[direction];
        (*entered)[ball] = true;
        int block = block_at[ball];
        if (block == NO_BLOCK) continue;
        int beyond = ball + POSITION_STEP[direction];
        block_at[beyond] = block;
        block_at[ball] = NO_BLOCK;
        (*entered)[beyond] = true;
        pushes_of[block]++;
        if (last_pushed != NO_BLOCK && last_pushed != block)
            figures->block_changes++;
        last_pushed = block;
    }
    if (board.blocks.size() < FILLER_LEAST_BLOCKS) return;
    for (int count : pushes_of)
        if (count <= FILLER_MOST_PUSHES) figures->filler_blocks++;
}

// Open cells joined to the edge of the grid: the ground round the level.
std::vector<bool> outside_ground(const Board &board)
{
    std::vector<bool> seen(BOARD_CELLS, false);
    std::vector<int> stack;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        int column = position_column(cell), row = position_row(cell);
        bool edge = column == 0 || row == 0 || column == BOARD_COLUMNS - 1 ||
                    row == BOARD_ROWS - 1;
        if (edge && !board.wall[cell]) {
            seen[cell] = true;
            stack.push_back(cell);
        }
    }
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + POSITION_STEP[d];
            int column = position_column(cell) + DIRECTION_COLUMN_STEP[d];
            int row = position_row(cell) + DIRECTION_ROW_STEP[d];
            if (column < 0 || row < 0 || column >= BOARD_COLUMNS ||
                row >= BOARD_ROWS)
                continue;
            if (board.wall[next] || seen[next]) continue;
            seen[next] = true;
            stack.push_back(next);
        }
    }
    return seen;
}

// First pushes from the start after which the level can still be won,
// each proven by solving the position it leaves; a push whose search gives
// up is counted apart, as neither safe nor lost.
void count_safe_pushes(const Board &board, const SolveResult &result,
                       LevelFigures *figures)
{
    std::array<bool, BOARD_CELLS> occupied{};
    for (int cell : board.blocks) occupied[cell] = true;
    size_t limit =
        std::max(SAFE_SEARCH_FLOOR, SAFE_SEARCH_SHARE * result.states);
    for (const Push &push :
         opening_pushes(board, dead_cells(board), occupied, board.ball)) {
        Board after = board;
        std::replace(after.blocks.begin(), after.blocks.end(), push.from,
                     push.from + POSITION_STEP[push.direction]);
        std::sort(after.blocks.begin(), after.blocks.end());
        after.ball = push.from;
        SolveResult rest = solve_board(after, limit);
        if (rest.status == SolveStatus::solved)
            figures->safe_pushes++;
        else if (rest.status != SolveStatus::unsolvable)
            figures->undecided_pushes++;
    }
}

} // namespace

const char *const SYMMETRY_NAMES[SYMMETRIES] = {
    "again",
    "mirrored left to right",
    "mirrored top to bottom",
    "turned half round",
    "mirrored on its diagonal",
    "turned a quarter left",
    "turned a quarter right",
    "mirrored on its other diagonal"};

// Bit 4 of `symmetry` swaps rows and columns; then bit 2 reads the rows
// from the bottom and bit 1 the columns from the right.
std::vector<std::string> turn_room(const std::vector<std::string> &room,
                                   int symmetry)
{
    bool swap = symmetry & 4, from_bottom = symmetry & 2,
         from_right = symmetry & 1;
    int height = (int)room.size(),
        width = room.empty() ? 0 : (int)room[0].size();
    int out_height = swap ? width : height, out_width = swap ? height : width;
    std::vector<std::string> turned((size_t)out_height,
                                    std::string((size_t)out_width, ' '));
    for (int r = 0; r < out_height; r++)
        for (int c = 0; c < out_width; c++) {
            int row = swap ? c : r, column = swap ? r : c;
            if (from_bottom) row = height - 1 - row;
            if (from_right) column = width - 1 - column;
            turned[(size_t)r][(size_t)c] = room[(size_t)row][(size_t)column];
        }
    return turned;
}

std::vector<int> family_gaps(const std::vector<LevelFigures> &levels)
{
    std::vector<int> gaps(levels.size(), 0);
    for (size_t k = 0; k < levels.size(); k++)
        for (size_t before = k; before-- > 0 && !levels[k].family.empty();)
            if (levels[before].family == levels[k].family) {
                gaps[k] = (int)(k - before);
                break;
            }
    return gaps;
}

void measure_room(const Board &board, const SolveResult &result,
                  LevelFigures *figures)
{
    bool touches_edge = false;
    std::vector<bool> inside =
        reach_through_non_walls(board, board.ball, &touches_edge);
    std::vector<bool> outside = outside_ground(board);
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!board.wall[cell] && !inside[cell] && !outside[cell])
            figures->enclosed_ground.push_back(cell);
        if (!board.wall[cell]) continue;
        bool bare = true;
        for (int near : cells_around(cell)) bare = bare && !inside[near];
        if (bare) figures->bare_walls.push_back(cell);
    }
    if (!figures->solved) return;
    count_safe_pushes(board, result, figures);
    figures->lone_pushes = lone_pushes(board);
    if (figures->lone_pushes > 0)
        figures->detour = (double)figures->pushes / figures->lone_pushes;

    // A cell the best solution never enters can be walled without a search;
    // only the entered ones are tried, each with the search kept small.
    LevelFigures scratch;
    std::vector<bool> entered(BOARD_CELLS, false);
    follow_solution(board, result.lurd, &scratch, &entered);
    size_t limit =
        std::max(SPARE_SEARCH_FLOOR, SPARE_SEARCH_SHARE * result.states);
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!inside[cell] || board.target[cell] || cell == board.ball) continue;
        if (std::find(board.blocks.begin(), board.blocks.end(), cell) !=
            board.blocks.end())
            continue;
        bool spare = !entered[cell];
        if (!spare) {
            Board walled = board;
            walled.wall[cell] = true;
            SolveResult again = solve_board(walled, limit);
            spare = again.status == SolveStatus::solved &&
                    again.pushes == result.pushes;
        }
        if (spare) figures->spare_floor.push_back(cell);
    }
}

LevelFigures measure_level(const Board &board, const SolveResult &result)
{
    LevelFigures figures;
    figures.blocks = (int)board.blocks.size();
    figures.pushes = result.pushes;
    figures.moves = result.moves;
    figures.states = result.states;
    figures.solved = result.status == SolveStatus::solved;

    std::array<bool, BOARD_CELLS> occupied{};
    for (int cell : board.blocks) occupied[cell] = true;
    figures.sealed_start = true;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
        int next = board.ball + POSITION_STEP[d];
        if (!board.wall[next] && !occupied[next]) figures.sealed_start = false;
    }
    std::array<bool, BOARD_CELLS> walk =
        walkable_from(board, occupied, board.ball);
    figures.shut_start =
        std::count(walk.begin(), walk.end(), true) <= SHUT_MOST_CELLS;
    figures.room = draw_board_rows(board);
    std::array<bool, BOARD_CELLS> dead = dead_cells(board);
    figures.openings =
        (int)opening_pushes(board, dead, occupied, board.ball).size();
    figures.forced_opening =
        count_forced_opening(board, dead, std::max(1, result.pushes));
    if (!figures.solved) return figures;

    std::vector<bool> entered(BOARD_CELLS, false);
    follow_solution(board, result.lurd, &figures, &entered);
    bool touches_edge = false;
    std::vector<bool> inside =
        reach_through_non_walls(board, board.ball, &touches_edge);
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (is_pocket(board, inside, cell) && !entered[cell])
            figures.unused_pockets.push_back(cell);
    return figures;
}

std::string family_of_title(const std::string &title)
{
    size_t open = title.find('['), close = title.find(']', open);
    if (open == std::string::npos || close == std::string::npos) return "";
    return title.substr(open + 1, close - open - 1);
}

double median_of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle]
                             : (values[middle - 1] + values[middle]) / 2;
}

static std::string format_ratio(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Level numbers, 1-based, as " (levels 12, 15, 20)"; empty for none.
static std::string number_list(const std::vector<int> &numbers)
{
    std::string list;
    for (int number : numbers)
        list += (list.empty() ? " (levels " : ", ") + std::to_string(number);
    return list.empty() ? list : list + ")";
}

// Shut-in starts late in the set, and rooms whose opening wants reading.
static void judge_openings(const std::vector<LevelFigures> &levels,
                           std::vector<std::string> *broken)
{
    const int count = (int)levels.size();
    std::vector<int> late_shut, reading;
    for (int number = LATE_FIRST_LEVEL;
         number <= std::min(LATE_LAST_LEVEL, count); number++)
        if (levels[number - 1].shut_start) late_shut.push_back(number);
    if ((int)late_shut.size() > SET_MOST_LATE_SHUT_STARTS)
        broken->push_back(
            "set: " + std::to_string(late_shut.size()) +
            " shut-in starts in levels " + std::to_string(LATE_FIRST_LEVEL) +
            " to " + std::to_string(LATE_LAST_LEVEL) + number_list(late_shut) +
            ", at most " + std::to_string(SET_MOST_LATE_SHUT_STARTS));
    int rooms = 0;
    for (int number = TEACHING_LEVELS + 1;
         number <= std::min(ROOMS_LAST_LEVEL, count); number++) {
        rooms++;
        if (levels[number - 1].safe_pushes >= READING_LEAST_SAFE)
            reading.push_back(number);
    }
    int wanted = (rooms + READING_SHARE - 1) / READING_SHARE;
    if ((int)reading.size() < wanted)
        broken->push_back("set: " + std::to_string(reading.size()) +
                          " of levels " + std::to_string(TEACHING_LEVELS + 1) +
                          " to " + std::to_string(ROOMS_LAST_LEVEL) +
                          " open with " + std::to_string(READING_LEAST_SAFE) +
                          " or more safe first pushes" + number_list(reading) +
                          ", at least " + std::to_string(wanted));
}

// Levels of one family kept apart, and no family too large.
static void judge_families(const std::vector<LevelFigures> &levels,
                           std::vector<std::string> *broken)
{
    std::vector<int> gaps = family_gaps(levels);
    std::vector<std::string> order; // families as they first appear
    std::vector<std::vector<int>> members;
    for (size_t k = 0; k < levels.size(); k++) {
        const std::string &family = levels[k].family;
        if (family.empty()) continue;
        if (gaps[k] > 0 && gaps[k] <= FAMILY_LEAST_GAP)
            broken->push_back("level " + std::to_string(k + 1) + ": " + family +
                              " again " + std::to_string(gaps[k]) +
                              (gaps[k] == 1 ? " place" : " places") +
                              " after level " +
                              std::to_string(k + 1 - gaps[k]) + ", more than " +
                              std::to_string(FAMILY_LEAST_GAP) + " wanted");
        size_t at =
            std::find(order.begin(), order.end(), family) - order.begin();
        if (at == order.size()) {
            order.push_back(family);
            members.emplace_back();
        }
        members[at].push_back((int)k + 1);
    }
    for (size_t f = 0; f < order.size(); f++)
        if ((int)members[f].size() > FAMILY_MOST_LEVELS)
            broken->push_back("family " + order[f] + ": " +
                              std::to_string(members[f].size()) + " levels" +
                              number_list(members[f]) + ", at most " +
                              std::to_string(FAMILY_MOST_LEVELS));
}

// A room after the teaching levels that another level of the set already
// is, turned or mirrored: a repeat, however it is placed.
static void judge_turned_rooms(const std::vector<LevelFigures> &levels,
                               std::vector<std::string> *broken)
{
    auto in_rooms = [](size_t k) {
        return (int)k >= TEACHING_LEVELS && (int)k < ROOMS_LAST_LEVEL;
    };
    for (size_t later = 1; later < levels.size(); later++)
        for (size_t first = 0; first < later; first++) {
            if (!in_rooms(first) && !in_rooms(later)) continue;
            if (levels[first].room.empty()) continue;
            for (int symmetry = 0; symmetry < SYMMETRIES; symmetry++)
                if (turn_room(levels[first].room, symmetry) ==
                    levels[later].room) {
                    broken->push_back("level " + std::to_string(later + 1) +
                                      ": level " + std::to_string(first + 1) +
                                      " " + SYMMETRY_NAMES[symmetry]);
                    break;
                }
        }
}

std::vector<std::string> judge_set(const std::vector<LevelFigures> &levels)
{
    std::vector<std::string> broken;
    auto level_name = [](size_t k) { return "level " + std::to_string(k + 1); };
    int sealed = 0, filler = 0, pockets = 0, spare = 0, crowded = 0;
    std::vector<double> detours, pushes;
    for (size_t k = 0; k < levels.size(); k++) {
        const LevelFigures &level = levels[k];
        if (!level.solved) broken.push_back(level_name(k) + ": not solved");
        if ((int)k < TEACHING_LEVELS && level.blocks > TEACHING_MOST_BLOCKS)
            broken.push_back(level_name(k) + ": " +
                             std::to_string(level.blocks) +
                             " blocks in a teaching level");
        if ((int)k >= TEACHING_LEVELS &&
            level.forced_opening > MOST_FORCED_OPENING)
            broken.push_back(level_name(k) + ": opens with " +
                             std::to_string(level.forced_opening) +
                             " forced pushes");
        sealed += level.sealed_start;
        filler += level.filler_blocks;
        pockets += (int)level.unused_pockets.size();
        if (!level.bare_walls.empty())
            broken.push_back(level_name(k) + ": " +
                             std::to_string(level.bare_walls.size()) +
                             " walls touch no floor");
        if (!level.enclosed_ground.empty())
            broken.push_back(level_name(k) + ": " +
                             std::to_string(level.enclosed_ground.size()) +
                             " cells of enclosed ground");
        spare += (int)level.spare_floor.size();
        if (level.family.empty())
            broken.push_back(level_name(k) + ": no family");
        else if (k >= (size_t)MOST_FAMILY_RUN &&
                 std::all_of(levels.begin() + (long)(k - MOST_FAMILY_RUN),
                             levels.begin() + (long)k,
                             [&](const LevelFigures &before) {
                                 return before.family == level.family;
                             }))
            broken.push_back(level_name(k) + ": a third " + level.family +
                             " in a row");
        if ((int)k < TEACHING_LEVELS) continue;
        if (level.proofs == 0)
            broken.push_back(level_name(k) + ": no proof line");
        for (const std::string &why : level.proof_fails)
            broken.push_back(level_name(k) + ": " + why);
        if (level.solved && level.detour < LEAST_DETOUR)
            broken.push_back(level_name(k) + ": detour " +
                             format_ratio(level.detour) + ", at least " +
                             format_ratio(LEAST_DETOUR));
        detours.push_back(level.detour);
        pushes.push_back(level.pushes);
        crowded += level.blocks >= CROWDED_BLOCKS;
        if (level.blocks > MOST_BLOCKS)
            broken.push_back(level_name(k) + ": " +
                             std::to_string(level.blocks) +
                             " blocks, at most " + std::to_string(MOST_BLOCKS));
        if (level.moves > MOST_MOVES)
            broken.push_back(level_name(k) + ": " +
                             std::to_string(level.moves) + " moves, at most " +
                             std::to_string(MOST_MOVES));
    }
    auto over = [&](int count, int most, const char *what) {
        if (count > most)
            broken.push_back("set: " + std::to_string(count) + " " + what +
                             ", at most " + std::to_string(most));
    };
    over(sealed, SET_MOST_SEALED_STARTS, "sealed starts");
    over(filler, SET_MOST_FILLER_BLOCKS, "filler blocks");
    over(pockets, SET_MOST_UNUSED_POCKETS, "unused pocket cells");
    over(spare, SET_MOST_SPARE_FLOOR, "spare floor cells");
    over(crowded, SET_MOST_CROWDED_LEVELS,
         ("levels of " + std::to_string(CROWDED_BLOCKS) + " or more blocks")
             .c_str());
    if (!detours.empty() && median_of(detours) < MEDIAN_LEAST_DETOUR)
        broken.push_back("set: median detour " +
                         format_ratio(median_of(detours)) + ", at least " +
                         format_ratio(MEDIAN_LEAST_DETOUR));
    if (!pushes.empty() && median_of(pushes) > MEDIAN_MOST_PUSHES)
        broken.push_back("set: median pushes " +
                         format_ratio(median_of(pushes)) + ", at most " +
                         std::to_string(MEDIAN_MOST_PUSHES));
    judge_openings(levels, &broken);
    judge_families(levels, &broken);
    judge_turned_rooms(levels, &broken);
    return broken;
}
