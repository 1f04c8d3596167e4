// How long the lost-push check takes after a push, over every shipped
// level: along a solution the solver finds, each position is followed by
// every push a block could take from it, and the check of each resulting
// position is timed. Prints the worst and the mean; the game needs the
// worst far below a frame (the budget is 0.5 ms). A file in the common text
// format is measured the same way, each level on a board of its own size,
// along the hint's solution; a level the hint does not solve within its
// time is named and left out.
// Usage: stuck_bench MAPY.TXT | COLLECTION.xsb
#include "levels_core.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// A check is timed in ROUNDS rounds of REPEATS calls; its time is the
// fastest round's mean, so a round another process cut into (the machine
// is shared) does not pass for the check's own cost.
constexpr int REPEATS = 40;
constexpr int ROUNDS = 5;

double time_check(const StuckCheck &check, const Board &board, size_t *found)
{
    double best = 1e9;
    for (int round = 0; round < ROUNDS; round++) {
        auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < REPEATS; k++)
            *found += find_stuck_blocks(check, board).size();
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                      .count() /
                                  REPEATS);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stuck_bench MAPY.TXT | COLLECTION.xsb\n");
        return 2;
    }
    std::string bytes;
    if (!read_whole_file(argv[1], &bytes)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // A level file when its first record reads as one, as the level tool
    // tells them apart.
    bool level_file = bytes.size() >= (size_t)LEVEL_RECORD_BYTES &&
                      parse_record(bytes.data(), LEVEL_RECORD_BYTES).ok;
    std::vector<RecordRead> records;
    if (level_file) records = parse_level_file(bytes, nullptr);
    std::vector<Board> boards;
    std::vector<size_t> numbers; // in the file, from 1
    std::vector<std::string> solutions;
    if (level_file) {
        for (const RecordRead &record : records) {
            boards.push_back(board_from_codes(record.level));
            SolveResult solved =
                solve_board(boards.back(), DEFAULT_STATE_LIMIT);
            if (solved.status != SolveStatus::solved) {
                std::fprintf(stderr, "level %zu: not solved\n", boards.size());
                return 1;
            }
            numbers.push_back(boards.size());
            solutions.push_back(solved.lurd);
        }
    } else {
        Collection collection = read_collection(bytes.data(), bytes.size());
        SolveLimits hint;
        hint.fewest_pushes = false;
        hint.most_states = DEFAULT_HINT_STATES;
        hint.seconds = 10;
        for (size_t k = 0; k < collection.levels.size(); k++) {
            const CollectionLevel &level = collection.levels[k];
            if (!level.solvable) continue;
            SolveResult solved = solve_board(level.board, hint);
            if (solved.status != SolveStatus::solved) {
                std::fprintf(stderr, "level %zu: not solved, left out\n",
                             k + 1);
                continue;
            }
            boards.push_back(level.board);
            numbers.push_back(k + 1);
            solutions.push_back(solved.lurd);
        }
    }

    double worst = 0, total = 0, prepare_worst = 0;
    size_t positions = 0, found = 0, worst_level = 0;
    for (size_t k = 0; k < boards.size(); k++) {
        Board board = boards[k];
        StuckCheck check;
        auto start = std::chrono::steady_clock::now();
        prepare_stuck_check(board, &check);
        prepare_worst = std::max(prepare_worst,
                                 std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
        for (char letter : solutions[k]) {
            int direction = direction_of_letter(letter);
            if (letter == DIR_PUSH_LETTER[direction]) {
                // Every push any block could take from here, reachable or not.
                for (size_t b = 0; b < board.blocks.size(); b++)
                    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
                        int to = board.blocks[b] + cell_step(board.columns, d);
                        if (check.wall[to] ||
                            std::count(board.blocks.begin(), board.blocks.end(),
                                       to))
                            continue;
                        Board pushed = board;
                        pushed.ball = pushed.blocks[b];
                        pushed.blocks[b] = to;
                        std::sort(pushed.blocks.begin(), pushed.blocks.end());
                        double ms = time_check(check, pushed, &found);
                        total += ms;
                        positions++;
                        if (ms > worst) {
                            worst = ms;
                            worst_level = numbers[k];
                        }
                    }
            }
            int step = cell_step(board.columns, direction);
            board.ball += step;
            if (letter != DIR_PUSH_LETTER[direction]) continue;
            for (int &block : board.blocks)
                if (block == board.ball) block += step;
            std::sort(board.blocks.begin(), board.blocks.end());
        }
    }
    std::printf("stuck check: %zu positions after a push, %zu of them lost\n",
                positions, found / (REPEATS * ROUNDS));
    std::printf("stuck check: worst %.4f ms (level %zu), mean %.4f ms; "
                "once per level %.3f ms at worst\n",
                worst, worst_level, positions ? total / positions : 0.0,
                prepare_worst);
    return 0;
}
