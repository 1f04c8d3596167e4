// Level generator's driver: the bands of the difficulty curve, candidate
// rooms climbed toward a band's push counts, and the picks that make a set.
#include "generate_parts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

namespace {

// The room's floor must cover at least blocks * 3 + 6 cells; for example, 4 blocks need 18.
constexpr int SPARE_FLOOR_PER_BLOCK = 3; // room must leave space to move
constexpr int SPARE_FLOOR = 6;
constexpr int PERCENT = 100;
constexpr int ROOM_ATTEMPTS = 100;
// In chamber rooms, targets are drawn from the leftmost 40% of floor spots, though never fewer
// than two spots per block.
constexpr int TARGET_SHARE_PERCENT = 40; // chamber rooms: targets at one end
constexpr size_t FORWARD_CHECK_STATES = 1500000;
// These are the SplitMix64 increment and finaliser constants used by mix_seed.
constexpr uint64_t SEED_MIX = 0x9E3779B97F4A7C15ULL;
constexpr uint64_t SPLITMIX_A = 0xBF58476D1CE4E5B9ULL;
constexpr uint64_t SPLITMIX_B = 0x94D049BB133111EBULL;
// Seeds a band's candidate k from `seed * SEED_MIX + band * 100000 + k`, so bands use separate
// seeds while a band has fewer than 100000 candidates.
constexpr int TIER_SEED_STRIDE = 100000;
// A last_pushes of 0 both lifts the push cap and marks the band that make_candidates and
// generate_levels treat as the deep band.
constexpr int UNLIMITED_PUSHES = 0;

// The curve: early bands teach with few blocks and short solutions, the
// last band keeps the deepest rooms found. Every field is set by name, so a
// value left out cannot shift the ones after it.
std::vector<Tier> make_tiers()
{
    std::vector<Tier> tiers;
    // One Tier is reused and copied into the vector at each push_back, so each later band inherits
    // every field it does not set. Band 2, for example, keeps levels = 5 and candidates = 12.
    Tier tier;
    tier.levels = 5;
    tier.min_blocks = 1;
    tier.max_blocks = 2;
    tier.min_width = 4;
    tier.max_width = 6;
    tier.min_height = 3;
    tier.max_height = 5;
    tier.first_pushes = 3;
    tier.last_pushes = 12;
    tier.candidates = 12;
    tier.climb_steps = 20;
    tier.pull_states = 100000;
    tier.final_pull_states = 0;
    tier.floor_per_pillar = 9;
    tier.forward_states = FORWARD_CHECK_STATES;
    tier.chambers = false;
    tier.min_floor = 0;
    tiers.push_back(tier);

    tier.min_blocks = 2;
    tier.max_blocks = 3;
    tier.min_width = 5;
    tier.max_width = 7;
    tier.min_height = 4;
    tier.max_height = 6;
    tier.first_pushes = 12;
    tier.last_pushes = 26;
    tier.climb_steps = 40;
    tiers.push_back(tier);

    tier.levels = 10;
    tier.min_blocks = 3;
    tier.max_blocks = 4;
    tier.min_width = 6;
    tier.max_width = 9;
    tier.min_height = 4;
    tier.max_height = 7;
    tier.first_pushes = 20;
    tier.last_pushes = 36;
    tier.candidates = 20;
    tier.climb_steps = 60;
    tier.pull_states = 150000;
    tiers.push_back(tier);

    tier.min_blocks = 4;
    tier.max_blocks = 5;
    tier.min_height = 5;
    tier.first_pushes = 34;
    tier.last_pushes = 50;
    tier.candidates = 16;
    tier.climb_steps = 80;
    tier.pull_states = 200000;
    tiers.push_back(tier);

    tier.min_blocks = 5;
    tier.max_blocks = 5;
    tier.min_width = 7;
    tier.max_width = 10;
    tier.first_pushes = 48;
    tier.last_pushes = 70;
    tier.pull_states = 300000;
    tiers.push_back(tier);

    tier.min_blocks = 6;
    tier.max_blocks = 7;
    tier.min_width = 13;
    tier.max_width = 14;
    tier.min_height = 8;
    tier.max_height = 9;
    tier.first_pushes = 80;
    tier.last_pushes = UNLIMITED_PUSHES;
    tier.candidates = 20;
    tier.climb_steps = 200;
    tier.pull_states = 400000;
    // Only this band's final_pull_states exceeds its pull_states, so only here does make_candidate
    // rerun the wider search after the climb.
    tier.final_pull_states = 2000000;
    tier.floor_per_pillar = 8;
    tier.forward_states = 1500000;
    tier.chambers = true;
    tiers.push_back(tier);
    return tiers;
}

const std::vector<Tier> TIERS = make_tiers();

struct Candidate {
    // Default-constructed with ok false, which is how every failure path reports that no usable
    // level was found.
    bool ok = false;
    GeneratedLevel level;
    int floor = 0; // for the verbose report
    size_t states = 0;
};

uint64_t mix_seed(uint64_t value)
{
    value += SEED_MIX;
    value = (value ^ (value >> 30)) * SPLITMIX_A;
    value = (value ^ (value >> 27)) * SPLITMIX_B;
    return value ^ (value >> 31);
}

// Targets are (row, column) pairs: rate_design passes .second as the column and .first as the row.
struct Design {
    RoomMask room;
    std::vector<RoomSpot> targets;
};

// The designed room `level` with blocks and ball moved to its deepest
// playable position, as the band's caps allow.
Candidate deepest_in_designed_room(const LevelCodes &level, const Tier &tier,
                                   std::mt19937_64 *rng)
{
    Candidate candidate;
    RoomPlacement placement =
        place_in_room(level, tier.final_pull_states, tier.forward_states,
                      UNLIMITED_PUSHES, (*rng)());
    candidate.ok = placement.ok;
    candidate.level = placement.level;
    candidate.states = placement.pull_states;
    return candidate;
}

// The deepest position of the design within the band's push range, or a
// candidate with ok == false.
Candidate rate_design(const Design &design, const Tier &tier,
                      size_t pull_states, std::mt19937_64 *rng)
{
    Candidate candidate;
    PlacedRoom placed = place_room(design.room);
    std::vector<int> targets;
    for (const RoomSpot &spot : design.targets)
        targets.push_back(record_position(spot.second + placed.column_offset,
                                          spot.first + placed.row_offset));
    // Sorting gives a single order for any given set of targets.
    std::sort(targets.begin(), targets.end());

    StateTable table;
    std::vector<uint16_t> depth;
    search_pulls(placed, targets, pull_states, &table, &depth);
    candidate.floor = (int)placed.floor.size();
    candidate.states = depth.size();
    // Depths only grow along the search order, so walk back from the end.
    for (size_t index = depth.size(); index-- > 0;) {
        // Index 0 marks the start of positions that need no pushes; once it is reached, nothing
        // earlier is deeper.
        if (depth[index] == 0) break;
        // Positions deeper than the band allows are skipped. With last_pushes 26 and a deepest
        // position of 31, entries at depths 27 to 31 are passed over.
        if (tier.last_pushes != UNLIMITED_PUSHES &&
            depth[index] > tier.last_pushes)
            continue;
        // A position that cannot be turned into a level is skipped, and the next shallower one is
        // tried.
        if (!level_from_position(placed, targets, table, index, rng,
                                 &candidate.level.level))
            continue;
        candidate.ok = true;
        candidate.level.blocks = (int)targets.size();
        candidate.level.pushes = depth[index];
        break;
    }
    return candidate;
}

// One small change: a wall cell opened or closed, or a target moved.
// False when the change would cut a target off or leave too little floor.
bool mutate_design(Design *design, int min_floor, std::mt19937_64 *rng)
{
    RoomMask &room = design->room;
    int height = (int)room.size(), width = (int)room[0].size();
    // One call in three moves a target; the other two toggle a cell.
    if (random_below(rng, 3) == 0) {
        std::vector<RoomSpot> spots = floor_spots(room);
        RoomSpot spot = spots[random_below(rng, (int)spots.size())];
        // Rejects the move when the chosen spot already holds a target; otherwise it replaces a
        // randomly chosen target.
        if (std::find(design->targets.begin(), design->targets.end(), spot) !=
            design->targets.end())
            return false;
        design->targets[random_below(rng, (int)design->targets.size())] = spot;
        return true;
    }
    int r = random_below(rng, height), c = random_below(rng, width);
    room[r][c] = !room[r][c];
    // Toggling a cell can split the room; only the largest area is kept, and a target left outside
    // it rejects the change.
    keep_largest_area(&room);
    for (const RoomSpot &spot : design->targets)
        if (!room[spot.first][spot.second]) return false;
    return count_floor(room) >= min_floor;
}

// Hill climbing on the room and targets: keep any change that does not
// shorten the solution, until the push count reaches `goal`.
Candidate make_candidate(const Tier &tier, uint64_t seed)
{
    // Every random choice for this candidate comes from this single generator, so the same tier
    // and seed give the same candidate.
    std::mt19937_64 rng(seed);
    int blocks = random_between(&rng, tier.min_blocks, tier.max_blocks);
    // With no cap the goal can never be reached, so the deep band always spends all its climb
    // steps.
    int goal = tier.last_pushes == UNLIMITED_PUSHES
                   ? INT32_MAX
                   : random_between(&rng, tier.first_pushes, tier.last_pushes);
    // A chamber room cut down to one chamber by its pillars is too small
    // to give long solutions; tier.min_floor makes the maker try again.
    int min_floor =
        std::max(tier.min_floor, blocks * SPARE_FLOOR_PER_BLOCK + SPARE_FLOOR);
    Design design;
    auto room_maker = tier.chambers ? make_chambers : make_room;
    design.room = room_maker(tier, &rng);
    for (int attempt = 0;
         attempt < ROOM_ATTEMPTS && count_floor(design.room) < min_floor;
         attempt++)
        design.room = room_maker(tier, &rng);
    // After 101 rooms that are all too small, the candidate fails.
    if (count_floor(design.room) < min_floor) return Candidate{};
    std::vector<RoomSpot> spots = floor_spots(design.room);
    if (tier.chambers) {
        // Targets in the leftmost chamber, so the blocks start far away.
        std::stable_sort(spots.begin(), spots.end(),
                         [](const RoomSpot &a, const RoomSpot &b) {
                             return a.second < b.second;
                         });
        // For example, 120 floor spots and 6 blocks keep max(12, 48) = 48 of the leftmost spots.
        // The stable sort keeps the row order among spots in the same column.
        spots.resize(std::max<size_t>(
            blocks * 2, spots.size() * TARGET_SHARE_PERCENT / PERCENT));
    }
    // Loops until the targets are all distinct. The floor check above leaves at least blocks * 3 +
    // 6 spots, well over the number of blocks.
    while ((int)design.targets.size() < blocks) {
        RoomSpot spot = spots[random_below(&rng, (int)spots.size())];
        if (std::find(design.targets.begin(), design.targets.end(), spot) ==
            design.targets.end())
            design.targets.push_back(spot);
    }
    Candidate best = rate_design(design, tier, tier.pull_states, &rng);
    for (int step = 0; step < tier.climb_steps; step++) {
        if (best.ok && best.level.pushes >= goal) break;
        Design changed = design;
        if (!mutate_design(&changed, min_floor, &rng)) continue;
        Candidate rated = rate_design(changed, tier, tier.pull_states, &rng);
        // Equal push counts are accepted, so the climb can drift across plateaus; only failed or
        // shallower ratings are dropped.
        if (!rated.ok || (best.ok && rated.level.pushes < best.level.pushes))
            continue;
        design = changed;
        best = rated;
    }
    // The climb compares rooms by a cheap, capped search; the room it ends
    // on gets a wider one, which reaches positions deeper than the cap did.
    if (best.ok && tier.final_pull_states > tier.pull_states) {
        Candidate deeper =
            rate_design(design, tier, tier.final_pull_states, &rng);
        if (deeper.ok && deeper.level.pushes > best.level.pushes) best = deeper;
    }
    return best;
}

std::vector<Candidate> make_candidates(const Tier &tier, int tier_number,
                                       const GenerateSettings &settings)
{
    // Supplied rooms replace random ones only in the deep band, and then there is one candidate
    // per room, regardless of pool_percent.
    bool designed = tier.last_pushes == UNLIMITED_PUSHES &&
                    !settings.last_band_rooms.empty();
    int count =
        designed
            ? (int)settings.last_band_rooms.size()
            : std::max(1, tier.candidates * settings.pool_percent / PERCENT);
    std::vector<Candidate> candidates(count);
    std::atomic<int> next{0};
    auto work = [&]() {
        // The atomic counter hands each index to exactly one thread, and each thread writes only
        // its own slot of the pre-sized vector.
        for (int k = next++; k < count; k = next++) {
            auto start = std::chrono::steady_clock::now();
            uint64_t seed =
                mix_seed(settings.seed * SEED_MIX +
                         (uint64_t)tier_number * TIER_SEED_STRIDE + k);
            if (designed) {
                std::mt19937_64 rng(seed);
                candidates[k] = deepest_in_designed_room(
                    settings.last_band_rooms[k], tier, &rng);
            } else {
                candidates[k] = make_candidate(tier, seed);
            }
            double seconds = std::chrono::duration<double>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
            if (settings.verbose)
                std::fprintf(
                    stderr,
                    "  band %d candidate %d: %s %d blocks, %d pushes,"
                    " %d floor, %zu states, %.1f s\n",
                    tier_number + 1, k, candidates[k].ok ? "ok" : "failed",
                    candidates[k].level.blocks, candidates[k].level.pushes,
                    candidates[k].floor, candidates[k].states, seconds);
        }
    };
    std::vector<std::thread> threads;
    // The calling thread also works, so `threads` counts it. A value of 1 or less runs everything
    // on the caller.
    for (int t = 1; t < settings.threads; t++) threads.emplace_back(work);
    work();
    for (std::thread &thread : threads) thread.join();
    return candidates;
}

// Aims each level of the band at a push count rising across the band.
std::vector<GeneratedLevel> pick_for_curve(const Tier &tier,
                                           std::vector<Candidate> *candidates)
{
    std::vector<GeneratedLevel> picked;
    for (int slot = 0; slot < tier.levels; slot++) {
        // Aims rise linearly from first to last. With 3, 12 and 5 levels the aims are 3, 5, 7, 9
        // and 12. max(1, ...) avoids dividing by zero in a one-level band.
        int aim = tier.first_pushes + (tier.last_pushes - tier.first_pushes) *
                                          slot / std::max(1, tier.levels - 1);
        int best = -1;
        for (int k = 0; k < (int)candidates->size(); k++) {
            if (!(*candidates)[k].ok) continue;
            // On ties the lower index wins; each pick is marked not ok so it cannot be chosen
            // twice.
            if (best < 0 ||
                std::abs((*candidates)[k].level.pushes - aim) <
                    std::abs((*candidates)[best].level.pushes - aim))
                best = k;
        }
        // Running out of usable candidates leaves the band short.
        if (best < 0) break;
        picked.push_back((*candidates)[best].level);
        (*candidates)[best].ok = false;
    }
    std::stable_sort(picked.begin(), picked.end(),
                     [](const GeneratedLevel &a, const GeneratedLevel &b) {
                         return a.pushes < b.pushes;
                     });
    return picked;
}

// The deepest rooms, keeping only those the forward solver also finishes
// comfortably, so the shipped check stays quick.
std::vector<GeneratedLevel> pick_deepest(const Tier &tier,
                                         std::vector<Candidate> *candidates,
                                         const GenerateSettings &settings)
{
    std::vector<GeneratedLevel> pool;
    for (const Candidate &candidate : *candidates)
        if (candidate.ok) pool.push_back(candidate.level);
    // Forward-solves the deepest first and stops after the band's level count, so shallower rooms
    // are solved only when deeper ones fail.
    std::stable_sort(pool.begin(), pool.end(),
                     [](const GeneratedLevel &a, const GeneratedLevel &b) {
                         return a.pushes > b.pushes;
                     });
    std::vector<GeneratedLevel> picked;
    for (const GeneratedLevel &level : pool) {
        if ((int)picked.size() == tier.levels) break;
        SolveResult result =
            solve_board(board_from_codes(level.level), tier.forward_states);
        if (settings.verbose)
            std::fprintf(stderr, "  deep candidate %d pushes: %s, %zu states\n",
                         level.pushes,
                         result.status == SolveStatus::solved ? "solved"
                                                              : "too big",
                         result.states);
        if (result.status == SolveStatus::solved) picked.push_back(level);
    }
    // Reversed so the band runs from shallower to deepest.
    std::reverse(picked.begin(), picked.end());
    return picked;
}

} // namespace

bool playable(const LevelFigures &figures)
{
    // Every condition must hold: solved, an open start, a limited forced opening, no filler
    // blocks, and a bounded number of moves per push.
    return figures.solved && !figures.sealed_start &&
           figures.forced_opening <= MOST_FORCED_OPENING &&
           figures.filler_blocks == 0 &&
           figures.moves <= figures.pushes * MOST_MOVES_PER_PUSH;
}

RoomPlacement place_in_room(const LevelCodes &level, size_t pull_states,
                            size_t forward_states, int most_pushes,
                            uint64_t seed)
{
    RoomPlacement placement;
    std::mt19937_64 rng(seed);
    Board board = board_from_codes(level);
    bool touches_edge = false;
    std::vector<bool> inside =
        reach_through_non_walls(board, board.ball, &touches_edge);
    // A ball whose reachable area touches the board edge is not in a closed room, and the
    // placement fails.
    if (touches_edge) return placement;
    PlacedRoom room;
    // Every cell is wall unless the ball can reach it. Reached cells become floor, and targets are
    // collected in ascending cell order.
    room.wall.assign(BOARD_CELLS, true);
    room.level = level;
    std::vector<int> targets;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!inside[cell]) continue;
        room.wall[cell] = false;
        room.floor.push_back(cell);
        room.level.codes[cell] = TERRAIN_FLOOR;
        if (board.target[cell]) targets.push_back(cell);
    }
    StateTable table;
    std::vector<uint16_t> depth;
    search_pulls(room, targets, pull_states, &table, &depth);
    placement.pull_states = depth.size();
    int solves = 0;
    for (size_t index = depth.size();
         index-- > 0 && solves < PLACEMENT_SOLVES;) {
        if (depth[index] == 0) break;
        if (most_pushes != UNLIMITED_PUSHES && depth[index] > most_pushes)
            continue;
        LevelCodes made;
        if (!level_from_position(room, targets, table, index, &rng, &made))
            continue;
        Board made_board = board_from_codes(made);
        // The opening needs no solution: rule out sealed and forced starts
        // before paying for a forward solve.
        SolveResult unsolved;
        // Only the push count is filled in, which is all the opening figures are taken from here.
        unsolved.pushes = depth[index];
        LevelFigures opening = measure_level(made_board, unsolved);
        if (opening.sealed_start ||
            opening.forced_opening > MOST_FORCED_OPENING)
            continue;
        solves++;
        SolveResult result = solve_board(made_board, forward_states);
        if (result.status != SolveStatus::solved) continue;
        LevelFigures figures = measure_level(made_board, result);
        if (!playable(figures)) continue;
        placement.ok = true;
        placement.level.level = made;
        // The generated level takes the designed room's title.
        placement.level.level.title = level.title;
        placement.level.blocks = (int)targets.size();
        placement.level.pushes = depth[index];
        placement.figures = figures;
        break;
    }
    return placement;
}

std::vector<GeneratedLevel> generate_levels(const GenerateSettings &settings,
                                            std::string *error)
{
    std::vector<GeneratedLevel> levels;
    int tier_number = 0;
    for (const Tier &tier : TIERS) {
        // only_band is 1-based and 0 means all bands. tier_number advances on both paths, so seeds
        // still follow each band's position.
        if (settings.only_band != 0 && settings.only_band != tier_number + 1) {
            tier_number++;
            continue;
        }
        std::vector<Candidate> candidates =
            make_candidates(tier, tier_number, settings);
        std::vector<GeneratedLevel> picked =
            tier.last_pushes == UNLIMITED_PUSHES
                ? pick_deepest(tier, &candidates, settings)
                : pick_for_curve(tier, &candidates);
        if (settings.verbose)
            std::fprintf(stderr, "band %d: %zu levels\n", tier_number + 1,
                         picked.size());
        levels.insert(levels.end(), picked.begin(), picked.end());
        tier_number++;
    }
    // Bands overlap in push counts; one order over all keeps the hardest
    // levels at the end whichever band found them.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const GeneratedLevel &a, const GeneratedLevel &b) {
                         return a.pushes < b.pushes;
                     });
    for (size_t k = 0; k < levels.size(); k++) {
        // Titles are renumbered after the global sort, so they follow the final order.
        levels[k].level.title = "level " + std::to_string(k + 1);
        SolveResult result = solve_board(board_from_codes(levels[k].level),
                                         FORWARD_CHECK_STATES);
        // A solver that runs out of states is not an error; any solved count that disagrees with
        // the pull search empties the whole result and sets `error`.
        if (result.status == SolveStatus::solved &&
            result.pushes != levels[k].pushes) {
            *error = "level " + std::to_string(k + 1) + ": pull search says " +
                     std::to_string(levels[k].pushes) + " pushes, solver " +
                     std::to_string(result.pushes);
            return {};
        }
    }
    return levels;
}
