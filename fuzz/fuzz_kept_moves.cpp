// Any bytes as moves in the LURD notation and as the kept solutions and
// positions files: the reader refuses with a reason or gives plain moves
// that read back the same; the moves found in a paste are lines of moves;
// both files read the same from memory and through the real file, and
// what they write reads back to itself; replayed moves keep the walls,
// the targets and the number of blocks. As a paste in play, the bytes are
// moves or not as the finder says, and what the game then plays of them
// can be made again from the level's start.
//
// Input: [flags][bytes...]
//   flags % 16 == 1: also write the bytes as rozwiazania.txt and
//                pozycje.txt and load them (one input in sixteen: files
//                are slow)
//   flags % 16 == 2: also paste the bytes in play and play some frames
#include "common/lurd.h"
#include "fuzz_support.h"

#include <algorithm>

namespace {

// The ball, two blocks and their targets, with room to walk around.
const char ROOM[] = "#######\n"
                    "#@$ . #\n"
                    "# $ . #\n"
                    "#     #\n"
                    "#######\n";

Board room;

bool is_plain(const std::string &moves)
{
    return std::all_of(moves.begin(), moves.end(), [](char c) {
        return direction_of_letter(c) != DIR_NONE;
    });
}

void check_lurd(const std::string &text)
{
    std::string moves, why;
    if (read_lurd(text, &moves, &why)) {
        FUZZ_CHECK(!moves.empty() && moves.size() <= LURD_MOVE_LIMIT);
        FUZZ_CHECK(is_plain(moves) && why.empty());
        std::string again;
        FUZZ_CHECK(read_lurd(moves, &again, &why) && again == moves);
        Board end;
        int pushes;
        if (replay_moves(room, moves, &end, &pushes)) {
            FUZZ_CHECK(end.wall == room.wall && end.target == room.target);
            FUZZ_CHECK(end.blocks.size() == room.blocks.size());
            FUZZ_CHECK(std::is_sorted(end.blocks.begin(), end.blocks.end()));
            FUZZ_CHECK(pushes >= 0 && (size_t)pushes <= moves.size());
        }
    } else {
        FUZZ_CHECK(moves.empty() && !why.empty());
        FUZZ_CHECK(why.find('\n') == std::string::npos);
    }
    LurdInText found = find_lurd_in_text(text);
    FUZZ_CHECK(!found.moves_only || !found.runs.empty());
    for (const std::string &run : found.runs)
        FUZZ_CHECK(run.find_first_not_of("lurdLURD0123456789() \t\r\v\f\n") ==
                   std::string::npos);
}

// Lines a level at most: two for solutions, one of each kind for positions.
void check_written(const std::string &text, int most_per_level)
{
    int level = 0, count = 0;
    for (const KeptMoves &line : read_kept_moves(text)) {
        FUZZ_CHECK(is_plain(line.moves) && !line.moves.empty());
        FUZZ_CHECK(line.level >= level);
        count = line.level == level ? count + 1 : 1;
        level = line.level;
        FUZZ_CHECK(count <= most_per_level);
    }
    FUZZ_CHECK(format_kept_moves(read_kept_moves(text)) == text);
}

// A paste may bring a million moves; a few hundred of them are enough.
const int PASTE_FRAMES = 20000;

void check_paste(const std::string &text)
{
    enter_level(1, ENTER_PLAY);
    FUZZ_CHECK(paste_moves(text) == find_lurd_in_text(text).moves_only);
    for (int i = 0; i < PASTE_FRAMES && walk_under_way(); i++) run_frame();
    while (game.play.frame != 0) run_frame();
    Board end;
    int pushes;
    FUZZ_CHECK(replay_moves(room, format_played_moves(), &end, &pushes));
    FUZZ_CHECK(count_blocks() == (int)room.blocks.size());
    note_pasted_solutions(text, "");
    start_waiting_pasted_solution();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enter_scratch_folder();
    room = read_collection(ROOM, sizeof ROOM - 1).levels.at(0).board;
    PlayedCollection played;
    keep_playable_levels(read_collection(ROOM, sizeof ROOM - 1), &played);
    played.results_path = "wyniki.txt";
    play_collection(played);
    game.muted = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size};
    uint8_t flags = in.byte();
    std::string bytes = in.rest();
    check_lurd(bytes);

    read_solutions_from_memory(bytes);
    std::string solutions = format_solutions();
    check_written(solutions, 2);
    read_solutions_from_memory(solutions);
    FUZZ_CHECK(format_solutions() == solutions);

    read_positions_from_memory(bytes);
    std::string positions = format_positions();
    check_written(positions, POSITION_KINDS);
    read_positions_from_memory(positions);
    FUZZ_CHECK(format_positions() == positions);

    if (flags % 16 == 2) check_paste(bytes);
    if (flags % 16 == 1) {
        if (!write_bytes("rozwiazania.txt", bytes) ||
            !write_bytes("pozycje.txt", bytes))
            return 0;
        load_solutions();
        FUZZ_CHECK(format_solutions() == solutions);
        load_positions();
        FUZZ_CHECK(format_positions() == positions);
        // The check on a level's board leaves only moves that fit it.
        check_kept_solutions(1, room);
        check_kept_positions(1, room);
        std::string lurd;
        for (bool pushes : {false, true})
            if (find_best_solution(1, pushes, &lurd))
                FUZZ_CHECK(moves_fit_level(room, lurd, true));
        for (int kind = 0; kind < POSITION_KINDS; kind++)
            if (find_position(1, (PositionKind)kind, &lurd))
                FUZZ_CHECK(moves_fit_level(room, lurd, false));
    }
    return 0;
}
