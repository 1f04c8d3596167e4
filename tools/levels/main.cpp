// doduveza-levels: checks, solves, converts and generates mapy.txt levels,
// and solves and measures levels in the common text format.
#include "levels_core.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <thread>

namespace {

// Returned by print_usage for any malformed command line. Where EXIT_FAILURE is 1, a caller can
// tell a bad command line from a command that ran and failed.
constexpr int EXIT_USAGE = 2;
// Base for strtoull in parse_count, so "010" reads as ten. "0x10" stops at the 'x' and is refused.
constexpr int DECIMAL_BASE = 10;
// A fixed count given to place_in_room ahead of the --states value. No option changes it.
constexpr size_t PLACE_PULL_STATES = 2000000;
// Time limits of one level's search: solve waits for an answer, bench
// measures what a player would wait for.
constexpr double SOLVE_SECONDS = 60;
// Both defaults reach SolveLimits.seconds through limits_of, and only when --seconds was not
// given.
constexpr double BENCH_SECONDS = 5;

// Printed to stderr for a missing or unknown command, an unknown option, a bad number, or the
// wrong count of positional words for a command.
const char USAGE[] =
    "usage:\n"
    "  doduveza-levels check FILE [SOURCES.xsb...] [--strict] [--states N]\n"
    "                        [--verbose]\n"
    "  doduveza-levels solve FILE N [--seconds S] [--states N] [--as-hint]\n"
    "                        [--threads T]\n"
    "  doduveza-levels bench FILE [--seconds S] [--states N] [--as-hint]\n"
    "                        [--threads T]\n"
    "  doduveza-levels import FILE.xsb [-o OUT] [--skip-bad]\n"
    "  doduveza-levels export FILE\n"
    "  doduveza-levels place ROOMS.xsb [--seed S] [--threads T] [--states N]\n"
    "                        [--most-pushes P]\n"
    "  doduveza-levels simplify FILE.xsb [--states N]\n"
    "  doduveza-levels generate [--seed S] [--threads T] [--pool PERCENT]\n"
    "                           [--band B] [--rooms FILE.xsb] [--verbose]\n"
    "                           [-o OUT]\n";

// Returns the exit code so that every caller can end with `return print_usage();`.
int print_usage()
{
    std::fputs(USAGE, stderr);
    return EXIT_USAGE;
}

// Filled by parse_arguments from argv[2] on, for every command alike. A command reads only the
// fields it needs and ignores the rest, so an option meant for one command is accepted by all.
struct Arguments {
    std::vector<std::string> plain; // positional, in order
    std::string output;
    std::string rooms;                   // xsb file of designed last-band rooms
    size_t states = DEFAULT_STATE_LIMIT; // --as-hint: DEFAULT_HINT_STATES
    // Lets limits_of tell an explicit --states, even one equal to the default, from no --states at
    // all.
    bool states_given = false;
    // place adds each room's index to it; generate receives it unchanged.
    uint64_t seed = 1;
    // Includes the calling thread: place starts threads-1 extra ones.
    int threads = 2;
    bool threads_given = false; // solve, bench: else the hint's own count
    // Passed unchanged to generate_levels; no range is checked here.
    int pool_percent = 100;
    int band = 0;
    int most_pushes = 0; // place: deepest position allowed
    bool verbose = false;
    bool strict = false;   // check: also judge the set's rules
    bool skip_bad = false; // import: leaving levels out is fine
    bool as_hint = false;  // solve, bench: search as the game's hint
                           // does, more pushes allowed
    double seconds = -1;   // solve, bench: time limit; -1 default
    // Cleared by an unknown option, a bad number, or a bad --seconds. main then prints the usage
    // before any command runs.
    bool ok = true;
};

// True only when the whole text is one decimal number. "" fails because end stays at text. "12x"
// fails because end stops at 'x'. *value is written even when the text is refused.
bool parse_count(const char *text, unsigned long long *value)
{
    char *end = nullptr;
    *value = std::strtoull(text, &end, DECIMAL_BASE);
    return end != text && *end == '\0';
}

// Starts at argv[2] because argv[1] is the command main dispatches on. An option that needs a
// value but comes last has has_value false. It then reaches the '-' branch and clears ok: for
// example, "solve F 3 --seconds" is refused.
Arguments parse_arguments(int argc, char **argv)
{
    Arguments args;
    for (int i = 2; i < argc; i++) {
        std::string word = argv[i];
        bool has_value = i + 1 < argc;
        unsigned long long value = 0;
        // Takes the next word whatever it is, even one starting with '-'.
        if (word == "-o" && has_value) {
            args.output = argv[++i];
        } else if (word == "--rooms" && has_value) {
            args.rooms = argv[++i];
        } else if (word == "--verbose") {
            args.verbose = true;
        } else if (word == "--strict") {
            args.strict = true;
        } else if (word == "--skip-bad") {
            args.skip_bad = true;
        } else if (word == "--as-hint") {
            args.as_hint = true;
        } else if (word == "--seconds" && has_value) {
            // The value must be a whole number text and greater than zero. `!(x > 0)` also refuses
            // NaN, so "0", "-1" and "nan" all clear ok. seconds stays -1 only when the flag is
            // absent.
            char *end = nullptr;
            args.seconds = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(args.seconds > 0))
                args.ok = false;
        } else if ((word == "--states" || word == "--seed" ||
                    word == "--threads" || word == "--pool" ||
                    word == "--band" || word == "--most-pushes") &&
                   has_value) {
            // A bad number clears ok, but the loop goes on. Value 0 is still stored in the field
            // the option names.
            if (!parse_count(argv[++i], &value)) args.ok = false;
            if (word == "--states") {
                args.states = value;
                args.states_given = true;
            }
            if (word == "--seed") args.seed = value;
            if (word == "--threads") {
                // "--threads 0" runs one thread rather than none.
                args.threads = std::max(1, (int)value);
                args.threads_given = true;
            }
            if (word == "--pool") args.pool_percent = (int)value;
            if (word == "--band") args.band = (int)value;
            if (word == "--most-pushes") args.most_pushes = (int)value;
        } else if (!word.empty() && word[0] == '-') {
            args.ok = false;
        } else {
            // Kept in order: commands read the file as plain[0] and solve reads the level number
            // as plain[1]. An empty argument lands here too.
            args.plain.push_back(word);
        }
    }
    return args;
}

// A level file when its first record reads as one; anything else is taken
// for the common text format.
static bool is_level_file(const std::string &bytes)
{
    // A file shorter than one record, or whose first record does not parse, goes to the text
    // readers.
    return bytes.size() >= (size_t)LEVEL_RECORD_BYTES &&
           parse_record(bytes.data(), LEVEL_RECORD_BYTES).ok;
}

// A level of a text file that is larger than the game's screen: the level
// file cannot hold it, but the game plays it fitted and check solves it.
struct LargerLevel {
    // The level's position k in read_collection's list. This equals its position in *records,
    // because each read level gets exactly one record there.
    size_t index; // among the file's levels
    Board board;
};

// The records of a level file; a text file of levels in the common format
// is imported first, as `import` would, so what is measured is what the
// game would play. A level larger than the screen keeps its number as a
// record that is not ok, with its board in *larger. Any other level import
// would leave out fails the load, since every level after it would take
// another number.
bool load_levels(const std::string &path, std::vector<RecordRead> *records,
                 size_t *trailing, std::vector<LargerLevel> *larger = nullptr)
{
    std::string bytes;
    if (!read_whole_file(path, &bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    // A level file skips all the text handling and is parsed directly at the end.
    bool record_file = is_level_file(bytes);
    if (!record_file) {
        // The text is read twice. import_xsb gives the levels as records; read_collection gives
        // every level with its solvable and playable flags, from which the larger ones are
        // counted.
        XsbImport imported = import_xsb(bytes);
        Collection read = read_collection(bytes.data(), bytes.size());
        size_t too_large =
            (size_t)std::count_if(read.levels.begin(), read.levels.end(),
                                  [](const CollectionLevel &level) {
                                      return level.solvable && !level.playable;
                                  });
        // Taken only when the caller asked for larger levels (check does, export does not). There
        // must be at least one, and import must have left out exactly those. For example, with 10
        // levels of which 2 are larger, 8 imported takes this path; 7 imported falls through to
        // the general path.
        if (larger && too_large > 0 &&
            imported.levels.size() + too_large == read.levels.size()) {
            // Every level the screen holds was imported; the rest are larger.
            records->clear();
            // Walks imported.levels in step with the levels that are not larger, pairing them in
            // order.
            size_t next = 0;
            for (size_t k = 0; k < read.levels.size(); k++) {
                const CollectionLevel &level = read.levels[k];
                if (level.solvable && !level.playable) {
                    RecordRead record;
                    record.error = level.why;
                    records->push_back(record);
                    larger->push_back({k, level.board});
                    continue;
                }
                // Formatted and parsed back, so the RecordRead is exactly what reading the written
                // level file would give.
                std::string record;
                format_record(imported.levels[next++], &record);
                records->push_back(parse_record(record.data(), record.size()));
            }
            *trailing = 0;
            return true;
        }
        // When import found no level, the bytes keep the text as read and go to parse_level_file
        // unchanged.
        if (!imported.levels.empty()) {
            // The messages are printed before failing, so the user sees which levels import would
            // leave out.
            for (const std::string &message : imported.skipped)
                std::fprintf(stderr, "%s\n", message.c_str());
            if (!imported.skipped.empty()) return false;
            // The bytes are replaced by the concatenated records, so the text is measured as the
            // record file import would write.
            bytes.clear();
            for (const LevelCodes &level : imported.levels)
                format_record(level, &bytes);
        }
    }
    *records = parse_level_file(bytes, trailing);
    return true;
}

// An empty path, the default when -o is absent, writes to stdout.
bool write_output(const std::string &path, const std::string &bytes)
{
    if (path.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return true;
    }
    if (write_whole_file(path, bytes)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

// Any status not named here reads "BAD BOARD", including bad_board, which check and bench set when
// a solution does not replay.
const char *status_name(SolveStatus status)
{
    switch (status) {
    case SolveStatus::solved: return "ok";
    case SolveStatus::unsolvable: return "UNSOLVABLE";
    case SolveStatus::limit_reached: return "LIMIT";
    case SolveStatus::stopped: return "STOPPED";
    default: return "BAD BOARD";
    }
}

// The xsb files mapy.txt is rebuilt from, read for the families their
// titles carry and the proof lines of their notes; false when they do not
// rebuild `records` byte for byte.
bool read_sources(const std::vector<std::string> &sources,
                  const std::vector<RecordRead> &records,
                  std::vector<LevelFigures> *figures,
                  std::vector<LevelProofs> *proofs)
{
    // A newline is added after each file, so a file without a final newline does not join its last
    // line to the next file's first.
    std::string text;
    for (const std::string &path : sources) {
        std::string part;
        if (!read_whole_file(path, &part)) {
            std::printf("sources: cannot read %s\n", path.c_str());
            return false;
        }
        text += part + "\n";
    }
    XsbImport imported = import_xsb(text);
    // Matching needs no skipped level and as many levels as records. A count mismatch skips the
    // loop and is reported below.
    bool same =
        imported.skipped.empty() && imported.levels.size() == records.size();
    for (size_t k = 0; same && k < records.size(); k++) {
        std::string mine, theirs;
        // Compared as formatted bytes, so any difference in the level's record, title included,
        // counts.
        format_record(imported.levels[k], &mine);
        format_record(records[k].level, &theirs);
        if (mine != theirs) {
            std::printf("sources: level %zu is not the one the file holds\n",
                        k + 1);
            return false;
        }
        (*figures)[k].family = family_of_title(imported.levels[k].title);
    }
    // Proofs are read from the joined text of all sources, and only after every level matched.
    if (same) *proofs = read_level_proofs(text.data(), text.size());
    // Only the count mismatch reaches here, because a byte mismatch has already returned.
    if (!same)
        std::printf("sources: %zu levels, %zu skipped, the file holds %zu\n",
                    imported.levels.size(), imported.skipped.size(),
                    records.size());
    return same;
}

// Cells as column,row on the board, for a designer to find them.
std::string cell_list(const std::vector<int> &cells)
{
    // Each cell becomes " column,row" with its leading space, so the list follows a colon
    // directly. Two cells at 3,5 and 4,5 give " 3,5 4,5".
    std::string list;
    for (int cell : cells)
        list += " " + std::to_string(position_column(cell)) + "," +
                std::to_string(position_row(cell));
    return list;
}

// Loads the file, then goes through the levels in order. Larger levels are only solved. Records
// that do not read and levels with validation errors are reported and skipped. Every other level
// is solved, replayed, measured and checked against its proof lines, with one table row each. Set
// totals, optional strict rules and a summary follow. Any failure gives EXIT_FAILURE.
int run_check(const Arguments &args)
{
    if (args.plain.empty()) return print_usage();
    std::vector<RecordRead> records;
    std::vector<LargerLevel> larger;
    size_t trailing = 0;
    if (!load_levels(args.plain[0], &records, &trailing, &larger))
        return EXIT_FAILURE;
    bool failed = false;
    // Bytes after the last record fail the check, but the levels are still checked.
    if (trailing != 0) {
        std::printf("file: %zu bytes after the last whole %d-byte record\n",
                    trailing, LEVEL_RECORD_BYTES);
        failed = true;
    }
    if (records.empty()) {
        std::printf("file: no levels\n");
        return EXIT_FAILURE;
    }
    std::printf(
        "%5s %6s %6s %6s %6s %8s %6s %7s %7s %6s %9s %5s %6s %5s %5s %9s  %-8s %3s %4s %4s %5s %s\n",
        "level", "blocks", "pushes", "moves", "sealed", "openings", "forced",
        "changes", "filler", "pocket", "states", "lone", "detour", "spare",
        "bare", "ms", "family", "gap", "safe", "shut", "proof", "result");
    // One entry per record, so indexes line up with records. Proofs stay empty when no sources are
    // given.
    std::vector<LevelFigures> figures(records.size());
    std::vector<LevelProofs> proofs(records.size());
    std::vector<std::string> sources(args.plain.begin() + 1, args.plain.end());
    // Sources that do not rebuild the file fail the check, but checking goes on.
    if (!sources.empty() && !read_sources(sources, records, &figures, &proofs))
        failed = true;
    // Computed before the loop from families alone. measure_level overwrites figures[k], so the
    // family is restored afterwards.
    std::vector<int> gaps = family_gaps(figures);
    auto all_start = std::chrono::steady_clock::now();
    for (size_t k = 0; k < records.size(); k++) {
        int number = (int)k + 1;
        auto large = std::find_if(
            larger.begin(), larger.end(),
            [&](const LargerLevel &level) { return level.index == k; });
        // A larger level is not validated or measured: its figures keep the vector's own values
        // for the totals below.
        if (large != larger.end()) {
            // The game plays it fitted to the window, so only a level that
            // does not solve fails; the record rules do not apply to it.
            SolveResult result = solve_board(large->board, args.states);
            int replayed = 0;
            // A solution counts only if it replays on the board. Otherwise the level shows as "BAD
            // BOARD" and fails.
            if (result.status == SolveStatus::solved &&
                !replay_solution(large->board, result.lurd, &replayed))
                result.status = SolveStatus::bad_board;
            std::printf("%5d  large: %dx%d, played fitted; %d pushes, %d "
                        "moves, %zu positions, %s\n",
                        number, large->board.columns, large->board.rows,
                        result.pushes, result.moves, result.states,
                        status_name(result.status));
            if (result.status != SolveStatus::solved) failed = true;
            continue;
        }
        if (!records[k].ok) {
            std::printf("%5d  record: %s\n", number, records[k].error.c_str());
            failed = true;
            continue;
        }
        std::vector<Issue> issues = validate_level(records[k].level);
        for (const Issue &issue : issues)
            std::printf("%5d  %s: %s\n", number,
                        issue.kind == IssueKind::error ? "error" : "warning",
                        issue.text.c_str());
        // Only errors stop the level before solving; warnings are just printed.
        if (has_errors(issues)) {
            failed = true;
            continue;
        }
        Board board = board_from_codes(records[k].level);
        auto start = std::chrono::steady_clock::now();
        SolveResult result = solve_board(board, args.states);
        int replayed = 0;
        if (result.status == SolveStatus::solved &&
            !replay_solution(board, result.lurd, &replayed)) {
            result.status = SolveStatus::bad_board;
        }
        // measure_level returns fresh figures, so the family read from the sources is saved and
        // put back for the row and for judge_set.
        std::string family = figures[k].family;
        figures[k] = measure_level(board, result);
        figures[k].family = family;
        // measure_room adds its findings into the same figures.
        measure_room(board, result, &figures[k]);
        figures[k].proofs = (int)proofs[k].proofs.size();
        for (const ProofLine &proof : proofs[k].proofs) {
            // Each proof line is checked on the board with the same state limit. Any verdict other
            // than holds is recorded as a failure text.
            ProofCheck check = check_proof(board, proof, args.states);
            if (check.verdict != ProofVerdict::holds)
                figures[k].proof_fails.push_back(proof_failure(proof, check));
        }
        // Covers solving, replay, measuring and the proof checks, not validation.
        double ms = std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now() - start)
                        .count();
        const LevelFigures &f = figures[k];
        std::printf(
            "%5d %6d %6d %6d %6s %8d %6d %7d %7d %6zu %9zu %5d %6.2f %5zu %5zu %9.1f"
            "  %-8s %3s %4s %4s %5s %s\n",
            number, f.blocks, f.pushes, f.moves, f.sealed_start ? "yes" : "no",
            f.openings, f.forced_opening, f.block_changes, f.filler_blocks,
            f.unused_pockets.size(), f.states, f.lone_pushes, f.detour,
            f.spare_floor.size(), f.bare_walls.size(), ms,
            f.family.empty() ? "-" : f.family.c_str(),
            gaps[k] == 0 ? "-" : std::to_string(gaps[k]).c_str(),
            (std::to_string(f.safe_pushes) + (f.undecided_pushes ? "?" : ""))
                .c_str(),
            f.shut_start ? "yes" : "no",
            f.proofs == 0           ? "-"
            : f.proof_fails.empty() ? "ok"
                                    : "FAILS",
            status_name(result.status));
        for (const std::string &why : f.proof_fails)
            std::printf("%5d  %s\n", number, why.c_str());
        if (f.undecided_pushes > 0)
            std::printf("%5d  %d first pushes neither proven safe nor lost\n",
                        number, f.undecided_pushes);
        // Errors the proof reader found in this level's notes fail the check.
        for (const std::string &error : proofs[k].errors) {
            std::printf("%5d  error: %s\n", number, error.c_str());
            failed = true;
        }
        if (args.verbose) {
            if (!f.spare_floor.empty())
                std::printf("%5d  spare floor:%s\n", number,
                            cell_list(f.spare_floor).c_str());
            if (!f.bare_walls.empty())
                std::printf("%5d  bare walls:%s\n", number,
                            cell_list(f.bare_walls).c_str());
        }
        // Printed even without --verbose, unlike spare floor and bare walls.
        if (!f.enclosed_ground.empty())
            std::printf("%5d  enclosed ground:%s\n", number,
                        cell_list(f.enclosed_ground).c_str());
        if (result.status != SolveStatus::solved) failed = true;
    }
    double seconds = std::chrono::duration<double>(
                         std::chrono::steady_clock::now() - all_start)
                         .count();
    // Totals run over all levels. Levels skipped above keep the figures the vector was built with.
    int sealed = 0, filler = 0, pockets = 0, spare = 0, bare = 0, enclosed = 0;
    int crowded = 0, most_blocks = 0, most_moves = 0;
    double least_detour = 0;
    std::vector<double> detours, pushes;
    for (size_t k = 0; k < figures.size(); k++) {
        const LevelFigures &f = figures[k];
        sealed += f.sealed_start;
        filler += f.filler_blocks;
        pockets += (int)f.unused_pockets.size();
        spare += (int)f.spare_floor.size();
        bare += (int)f.bare_walls.size();
        enclosed += (int)f.enclosed_ground.size();
        // The first TEACHING_LEVELS levels count in the totals but not in the figures below. The
        // first one counted is number TEACHING_LEVELS+1, as the printed line says.
        if ((int)k < TEACHING_LEVELS) continue;
        // Seeded by the first counted level's detour, since a start of 0 would always stay the
        // least.
        least_detour =
            detours.empty() ? f.detour : std::min(least_detour, f.detour);
        detours.push_back(f.detour);
        pushes.push_back(f.pushes);
        crowded += f.blocks >= CROWDED_BLOCKS;
        most_blocks = std::max(most_blocks, f.blocks);
        most_moves = std::max(most_moves, f.moves);
    }
    std::printf(
        "set: %d sealed starts, %d filler blocks, %d unused pocket cells, "
        "%d spare floor cells, %d bare walls, %d enclosed cells\n",
        sealed, filler, pockets, spare, bare, enclosed);
    // Printed only when there is at least one level past the teaching ones.
    if (!detours.empty())
        std::printf(
            "from level %d: detour median %.2f, least %.2f; pushes median %.1f; "
            "%d levels of %d+ blocks, most %d blocks; most moves %d\n",
            TEACHING_LEVELS + 1, median_of(detours), least_detour,
            median_of(pushes), crowded, CROWDED_BLOCKS, most_blocks,
            most_moves);
    // Each rule judge_set reports is printed and fails the check.
    if (args.strict)
        for (const std::string &rule : judge_set(figures)) {
            std::printf("strict: %s\n", rule.c_str());
            failed = true;
        }
    // seconds is wall time over the whole level loop.
    std::printf("%zu levels, %s, %.2f s\n", records.size(),
                failed ? "FAILED" : "all valid and solved", seconds);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

// The levels of FILE as boards: a level file when its first record reads
// as one, otherwise the common text format. A level that cannot be played
// keeps its place with *why set, so the numbers stay the file's.
struct FileLevel {
    Board board;
    // The record path keeps the first validation error's text. The text path keeps
    // read_collection's reason for a level it marks not solvable.
    std::string why; // empty when the level can be solved
};

bool load_any_levels(const std::string &path, std::vector<FileLevel> *levels)
{
    std::string bytes;
    if (!read_whole_file(path, &bytes)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    levels->clear();
    bool record_file = is_level_file(bytes);
    if (record_file) {
        // A null trailing pointer: bytes after the last record are not reported here.
        for (const RecordRead &record : parse_level_file(bytes, nullptr)) {
            FileLevel level;
            if (!record.ok) {
                level.why = record.error;
            } else {
                for (const Issue &issue : validate_level(record.level))
                    if (issue.kind == IssueKind::error && level.why.empty())
                        level.why = issue.text;
                // The board is built even when validation found an error; why then keeps the level
                // from being played.
                level.board = board_from_codes(record.level);
            }
            levels->push_back(level);
        }
    } else {
        for (const CollectionLevel &read :
             read_collection(bytes.data(), bytes.size()).levels)
            levels->push_back({read.board, read.solvable ? "" : read.why});
    }
    // An empty file or list stops solve and bench with a message.
    if (levels->empty())
        std::fprintf(stderr, "%s holds no level\n", path.c_str());
    return !levels->empty();
}

// What a search that found nothing says about it.
std::string unsolved_note(const SolveResult &result, const SolveLimits &limits)
{
    // Called only for results that are not solved. stopped and bad_board fall to the default.
    switch (result.status) {
    case SolveStatus::unsolvable: return "no solution";
    case SolveStatus::limit_reached: {
        // Reaching the state limit means the positions ran out. Otherwise the time limit ended the
        // search: 5 seconds prints "gave up after 5 s", since %g drops trailing zeros.
        if (result.states >= limits.most_states)
            return "gave up after " + std::to_string(result.states) +
                   " positions";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", limits.seconds);
        return std::string("gave up after ") + seconds + " s";
    }
    default: return "not a level that can be solved";
    }
}

// Turns the options into search limits. fewest_pushes stays on unless --as-hint is given.
// "--as-hint" alone raises the state limit to DEFAULT_HINT_STATES, while "--as-hint --states 500"
// keeps 500. A default_seconds of 60 applies unless --seconds gave a positive value.
SolveLimits limits_of(const Arguments &args, double default_seconds)
{
    SolveLimits limits;
    limits.most_states = args.states;
    limits.seconds = args.seconds > 0 ? args.seconds : default_seconds;
    limits.fewest_pushes = !args.as_hint;
    if (args.as_hint && !args.states_given)
        limits.most_states = DEFAULT_HINT_STATES;
    if (args.threads_given) limits.threads = args.threads;
    return limits;
}

int run_solve(const Arguments &args)
{
    unsigned long long number = 0;
    // Exactly two positional words: the file and a 1-based level number.
    if (args.plain.size() != 2 || !parse_count(args.plain[1].c_str(), &number))
        return print_usage();
    std::vector<FileLevel> levels;
    if (!load_any_levels(args.plain[0], &levels)) return EXIT_FAILURE;
    // Level 0 and numbers past the end are refused. Numbers are the file's, because
    // load_any_levels keeps unplayable levels in place.
    if (number < 1 || number > levels.size()) {
        std::fprintf(stderr, "level %llu: the file holds %zu levels\n", number,
                     levels.size());
        return EXIT_FAILURE;
    }
    const FileLevel &level = levels[number - 1];
    if (!level.why.empty()) {
        std::fprintf(stderr, "level %llu: %s\n", number, level.why.c_str());
        return EXIT_FAILURE;
    }
    SolveLimits limits = limits_of(args, SOLVE_SECONDS);
    SolveResult result = solve_board(level.board, limits);
    if (result.status != SolveStatus::solved) {
        std::fprintf(stderr, "level %llu: %s\n", number,
                     unsolved_note(result, limits).c_str());
        return EXIT_FAILURE;
    }
    // Only the solution goes to stdout, so it can be piped; counts and notes go to stderr.
    std::printf("%s\n", result.lurd.c_str());
    // "(maybe not the fewest)" appears when result.fewest is false, as with --as-hint.
    std::fprintf(stderr, "level %llu: %d pushes%s, %d moves\n", number,
                 result.pushes, result.fewest ? "" : " (maybe not the fewest)",
                 result.moves);
    return EXIT_SUCCESS;
}

// Processor time of this process: on a shared machine the clock on the
// wall also counts the time other programs had.
double processor_seconds()
{
    // CLOCK_PROCESS_CPUTIME_ID sums all threads of the process, so with several search threads
    // this can exceed the wall time.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

// Solves every playable level under the bench limits and prints wall and processor time per level,
// then totals. Unplayable levels are listed but still counted in the total. Only levels whose
// solution replays count as solved, and only they set the slowest time. The exit is success
// whatever was solved.
int run_bench(const Arguments &args)
{
    if (args.plain.size() != 1) return print_usage();
    std::vector<FileLevel> levels;
    if (!load_any_levels(args.plain[0], &levels)) return EXIT_FAILURE;
    SolveLimits limits = limits_of(args, BENCH_SECONDS);
    int solved = 0, more_pushes = 0;
    double total = 0, total_processor = 0, slowest = 0;
    for (size_t k = 0; k < levels.size(); k++) {
        if (!levels[k].why.empty()) {
            std::printf("level %zu: not played: %s\n", k + 1,
                        levels[k].why.c_str());
            continue;
        }
        // The timing covers only the search, not the replay that follows.
        auto start = std::chrono::steady_clock::now();
        double processor_start = processor_seconds();
        SolveResult result = solve_board(levels[k].board, limits);
        double seconds = std::chrono::duration<double>(
                             std::chrono::steady_clock::now() - start)
                             .count();
        double processor = processor_seconds() - processor_start;
        total += seconds;
        total_processor += processor;
        int replayed = 0;
        if (result.status == SolveStatus::solved &&
            replay_solution(levels[k].board, result.lurd, &replayed)) {
            solved++;
            // Counts solutions that may use more pushes than the fewest.
            more_pushes += !result.fewest;
            slowest = std::max(slowest, seconds);
            std::printf(
                "level %zu: solved, %d pushes%s, %d moves, %zu positions, "
                "%.3f s (processor %.3f s)\n",
                k + 1, result.pushes,
                result.fewest ? "" : " (maybe not the fewest)", result.moves,
                result.states, seconds, processor);
        } else {
            std::printf("level %zu: not solved (%s), %zu positions, %.3f s "
                        "(processor %.3f s)\n",
                        k + 1,
                        result.status == SolveStatus::solved
                            ? "the solution does not replay"
                            : unsolved_note(result, limits).c_str(),
                        result.states, seconds, processor);
        }
        // Flushed after each level so progress shows when stdout is a pipe or file.
        std::fflush(stdout);
    }
    std::printf(
        "solved %d of %zu in %.2f s (processor %.2f s, slowest solved %.3f s)",
        solved, levels.size(), total, total_processor, slowest);
    if (more_pushes > 0)
        std::printf(", %d maybe not with the fewest pushes", more_pushes);
    std::printf("\n");
    return EXIT_SUCCESS;
}

int run_import(const Arguments &args)
{
    if (args.plain.size() != 1) return print_usage();
    std::string text;
    if (!read_whole_file(args.plain[0], &text)) {
        std::fprintf(stderr, "cannot read %s\n", args.plain[0].c_str());
        return EXIT_FAILURE;
    }
    XsbImport imported = import_xsb(text);
    for (const std::string &message : imported.skipped)
        std::fprintf(stderr, "%s\n", message.c_str());
    // Records are formatted before the checks, so the counts are reported whether or not anything
    // is written.
    std::string bytes;
    for (const LevelCodes &level : imported.levels)
        format_record(level, &bytes);
    std::fprintf(stderr, "%zu levels imported, %zu skipped\n",
                 imported.levels.size(), imported.skipped.size());
    // A file with no importable level fails even with --skip-bad.
    if (imported.levels.empty()) return EXIT_FAILURE;
    // A level left out renumbers every one after it: without an explicit
    // --skip-bad nothing is written at all.
    if (!imported.skipped.empty() && !args.skip_bad) {
        std::fprintf(stderr,
                     "nothing written: give --skip-bad to import without "
                     "the levels left out\n");
        return EXIT_FAILURE;
    }
    return write_output(args.output, bytes) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int run_export(const Arguments &args)
{
    if (args.plain.size() != 1) return print_usage();
    std::vector<RecordRead> records;
    size_t trailing = 0;
    // Called without larger, so a text file whose import leaves any level out fails to load here.
    if (!load_levels(args.plain[0], &records, &trailing)) return EXIT_FAILURE;
    std::vector<LevelCodes> levels;
    for (size_t k = 0; k < records.size(); k++) {
        // A record that does not read, from a level file, is reported and left out; the rest are
        // still exported and the exit is success.
        if (!records[k].ok) {
            std::fprintf(stderr, "level %zu left out: %s\n", k + 1,
                         records[k].error.c_str());
            continue;
        }
        levels.push_back(records[k].level);
    }
    std::string text = export_xsb(levels);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_SUCCESS;
}

// The levels of an xsb file, each titled as the file names it.
bool load_xsb(const std::string &path, std::vector<LevelCodes> *levels)
{
    std::string text;
    if (!read_whole_file(path, &text)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    // Skipped levels are only reported; the rest are kept.
    XsbImport imported = import_xsb(text);
    for (const std::string &message : imported.skipped)
        std::fprintf(stderr, "%s\n", message.c_str());
    *levels = imported.levels;
    // Import names a level "level N (title)"; keep the title alone.
    for (LevelCodes &level : *levels) {
        // "level 3 (Corner)" becomes "Corner": the substring starts after " (" and drops the final
        // ')'. An empty title stops at find before back() is reached; titles without this shape
        // stay as they are.
        size_t open = level.title.find(" (");
        if (open != std::string::npos && level.title.back() == ')')
            level.title =
                level.title.substr(open + 2, level.title.size() - open - 3);
    }
    // False when import yielded no level, which ends place and simplify.
    return !levels->empty();
}

// One stderr line per placed room.
std::string figures_note(const LevelFigures &f)
{
    return std::to_string(f.blocks) + " blocks, " + std::to_string(f.pushes) +
           " pushes, " + std::to_string(f.block_changes) + " changes, " +
           std::to_string(f.states) + " states";
}

int run_place(const Arguments &args)
{
    std::vector<LevelCodes> rooms;
    if (args.plain.size() != 1) return print_usage();
    if (!load_xsb(args.plain[0], &rooms)) return EXIT_FAILURE;
    std::vector<RoomPlacement> placed(rooms.size());
    // Shared work counter. Each fetch-add hands one room index to one thread, so each placed[k] is
    // written by a single thread without a lock. join comes before any is read.
    std::atomic<size_t> next{0};
    auto work = [&]() {
        for (size_t k = next++; k < rooms.size(); k = next++)
            placed[k] = place_in_room(rooms[k], PLACE_PULL_STATES, args.states,
                                      args.most_pushes, args.seed + k);
    };
    std::vector<std::thread> threads;
    // threads-1 extra threads; the calling thread also works, so --threads 1 runs everything on
    // it.
    for (int t = 1; t < args.threads; t++) threads.emplace_back(work);
    work();
    for (std::thread &thread : threads) thread.join();
    std::vector<LevelCodes> levels;
    for (size_t k = 0; k < rooms.size(); k++) {
        std::fprintf(stderr, "%s: %s\n", rooms[k].title.c_str(),
                     placed[k].ok ? figures_note(placed[k].figures).c_str()
                                  : "no playable position");
        // Only rooms that were placed are exported; the command fails only when none was.
        if (placed[k].ok) levels.push_back(placed[k].level.level);
    }
    std::string text = export_xsb(levels);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return levels.empty() ? EXIT_FAILURE : EXIT_SUCCESS;
}

int run_simplify(const Arguments &args)
{
    std::vector<LevelCodes> levels;
    if (args.plain.size() != 1) return print_usage();
    if (!load_xsb(args.plain[0], &levels)) return EXIT_FAILURE;
    // Each level is changed in place, and every level is exported afterwards, including those
    // reported as not solved.
    for (LevelCodes &level : levels) {
        SimplifyReport report = simplify_level(&level, args.states);
        std::fprintf(stderr,
                     "%s: %s%d pocket cells filled, %d inner walls opened\n",
                     level.title.c_str(), report.solved ? "" : "not solved, ",
                     report.pockets_filled, report.walls_opened);
    }
    std::string text = export_xsb(levels);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return EXIT_SUCCESS;
}

int run_generate(const Arguments &args)
{
    // generate takes no positional words; everything comes from options.
    if (!args.plain.empty()) return print_usage();
    GenerateSettings settings;
    settings.seed = args.seed;
    settings.threads = args.threads;
    settings.pool_percent = args.pool_percent;
    settings.verbose = args.verbose;
    settings.only_band = args.band;
    if (!args.rooms.empty()) {
        std::string text;
        if (!read_whole_file(args.rooms, &text)) {
            std::fprintf(stderr, "cannot read %s\n", args.rooms.c_str());
            return EXIT_FAILURE;
        }
        XsbImport imported = import_xsb(text);
        for (const std::string &message : imported.skipped)
            std::fprintf(stderr, "%s\n", message.c_str());
        // A rooms file with no importable level fails the command; skipped rooms are only
        // reported.
        if (imported.levels.empty()) return EXIT_FAILURE;
        settings.last_band_rooms = imported.levels;
    }
    std::string error;
    std::vector<GeneratedLevel> levels = generate_levels(settings, &error);
    if (levels.empty()) {
        std::fprintf(stderr, "generate failed: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    // Written as records, to -o or else stdout; the per-level counts go to stderr.
    std::string bytes;
    for (const GeneratedLevel &level : levels)
        format_record(level.level, &bytes);
    for (size_t k = 0; k < levels.size(); k++)
        std::fprintf(stderr, "level %2zu: %d blocks, %d pushes\n", k + 1,
                     levels[k].blocks, levels[k].pushes);
    return write_output(args.output, bytes) ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) return print_usage();
    // Options are parsed before dispatch, so a bad option prints the usage whatever the command.
    Arguments args = parse_arguments(argc, argv);
    if (!args.ok) return print_usage();
    std::string command = argv[1];
    if (command == "check") return run_check(args);
    if (command == "solve") return run_solve(args);
    if (command == "bench") return run_bench(args);
    if (command == "import") return run_import(args);
    if (command == "export") return run_export(args);
    if (command == "generate") return run_generate(args);
    if (command == "place") return run_place(args);
    if (command == "simplify") return run_simplify(args);
    return print_usage();
}
