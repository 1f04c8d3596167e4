// Any bytes as mapy.txt, any level number: the loader must keep every
// cell and object in its domain and agree with itself when it reads the
// same bytes through the real file.
//
// Input: [flags][4 bytes level number][file bytes...]
//   flags bit 0: the level number is the raw 32-bit value (huge, negative),
//                else a small signed byte (0, negatives, past the count)
//   flags bits 1-3 == 1: also load through mapy.txt on disk and compare
//                (one input in eight: files are slow)
#include "fuzz_support.h"

namespace {

// A spot off the grid no level start can produce: shows whether a load
// moved the ball.
const int BALL_NOT_PLACED_COLUMN = -7, BALL_NOT_PLACED_ROW = 11;

void check_domains()
{
    const PlayState &play = game.play;
    FUZZ_CHECK(play.columns == BOARD_COLUMNS && play.rows == BOARD_ROWS);
    FUZZ_CHECK(play.terrain.size() == (size_t)BOARD_CELLS &&
               play.objects.size() == (size_t)BOARD_CELLS);
    int targets = 0;
    for (int i = 0; i < BOARD_CELLS; i++) {
        FUZZ_CHECK(play.terrain[i] <= TERRAIN_WALL);
        FUZZ_CHECK(play.objects[i] == OBJECT_NONE ||
                   play.objects[i] == OBJECT_BLOCK);
        if (play.objects[i] == OBJECT_BLOCK)
            FUZZ_CHECK(play.terrain[i] == TERRAIN_FLOOR);
        targets += play.terrain[i] == TERRAIN_TARGET;
    }
    FUZZ_CHECK(game.target_count == targets);
    int column = play.ball_column, row = play.ball_row;
    bool unmoved =
        column == BALL_NOT_PLACED_COLUMN && row == BALL_NOT_PLACED_ROW;
    if (!unmoved) {
        FUZZ_CHECK(cell_in_grid(column, row));
        FUZZ_CHECK(terrain_at(column, row) == TERRAIN_FLOOR);
        FUZZ_CHECK(object_at(column, row) == OBJECT_NONE);
    }
}

void dirty_board()
{
    PlayState &play = game.play;
    play.columns = play.rows = 3;
    play.terrain.assign(9, 77);
    play.objects.assign(9, 99);
    game.target_count = -5;
    play.ball_column = BALL_NOT_PLACED_COLUMN;
    play.ball_row = BALL_NOT_PLACED_ROW;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size};
    uint8_t flags = in.byte();
    uint32_t raw = in.u32();
    int level = flags & 1 ? (int)raw : (int)(int8_t)(raw & 0xff);
    std::string file = in.rest();

    long long file_size = (long long)file.size();
    FUZZ_CHECK(count_levels_in_size(file_size) ==
               file_size / LEVEL_RECORD_BYTES);

    dirty_board();
    long long offset = ((long long)level - 1) * LEVEL_RECORD_BYTES;
    load_level_from_memory(file.data(), file.size(), offset);
    check_domains();
    if (level < 1 || offset > file_size) {
        // Not in the file: bare ground, nothing on it, the ball left alone.
        for (int i = 0; i < BOARD_CELLS; i++) {
            FUZZ_CHECK(game.play.terrain[i] == TERRAIN_GROUND);
            FUZZ_CHECK(game.play.objects[i] == OBJECT_NONE);
        }
        FUZZ_CHECK(game.play.ball_column == BALL_NOT_PLACED_COLUMN);
    }

    if ((flags & 0x0e) == 0x02) {
        BoardSnapshot from_memory = snapshot();
        if (!write_bytes("mapy.txt", file)) return 0;
        count_levels();
        FUZZ_CHECK(game.level_count == count_levels_in_size(file_size));
        dirty_board();
        game.current_level = level;
        load_level();
        FUZZ_CHECK(same_board(snapshot(), from_memory));
    }
    return 0;
}
