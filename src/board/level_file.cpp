// Level file mapy.txt: counting its records and loading one into the board.
//
// Grammar. The file is nothing but records of exactly 730 bytes; level k
// starts at byte (k - 1) * 730. A record holds 234 decimal integers, each
// with an optional sign, separated by any whitespace, in row-major order
// (18 values of row 0, then row 1, ... row 12). Whatever follows the 234th
// number inside the record is padding and never read. The count of levels
// is the file size / 730, a trailing partial record making no level.
//
// Failure rules. Nothing is reported. A read that fails (end of file, a
// token that is not a number, a number outside 32 bits, a level number
// below 1 or past the file) leaves the last value read in this load, or 0,
// and every later read of the same load fails too: the remaining cells all
// repeat that value. A missing file therefore loads terrain 0 everywhere,
// no blocks, no targets, and leaves the ball where it was.
#include "../shell/game.h"
#include "level_number.h"

#include <climits>
#include <cstdio>
#include <string>

static const char LEVEL_FILE[] = "mapy.txt";

int count_levels_in_size(long long file_size)
{
    if (file_size < 0) return 0;
    long long levels = file_size / LEVEL_RECORD_BYTES;
    return levels > INT_MAX ? INT_MAX : (int)levels;
}

void count_levels()
{
    long long size = -1;
    FILE *f = std::fopen(LEVEL_FILE, "rb");
    if (f) {
        if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
        std::fclose(f);
    }
    game.level_count = count_levels_in_size(size);
}

static void place_level_value(int column, int row, int value)
{
    PlayState &play = game.play;
    int i = board_cell(column, row);
    if (value <= TERRAIN_WALL) {
        play.terrain[i] = value;
        if (value == TERRAIN_TARGET) game.target_count++;
        return;
    }
    play.terrain[i] = TERRAIN_FLOOR;
    if (value == OBJECT_BLOCK) {
        play.objects[i] = OBJECT_BLOCK;
    } else if (value == LEVEL_CODE_START) {
        play.ball_column = column;
        play.ball_row = row;
    }
}

// Loads the level whose record starts at `offset` in `bytes` (a whole file,
// or the file from the record on). A negative offset or one past the end
// behaves like a level that is not in the file.
void load_level_from_memory(const char *bytes, size_t size, long long offset)
{
    clear_board(BOARD_COLUMNS, BOARD_ROWS);

    int v = 0;
    bool failed = offset < 0 || (unsigned long long)offset > size;
    size_t pos = failed ? size : (size_t)offset;
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int column = 0; column < BOARD_COLUMNS; column++) {
            if (!failed) failed = !read_level_number(bytes, size, &pos, &v);
            place_level_value(column, row, v);
        }
    }
}

// A level's numbers are read from its record onward; a record short of
// numbers borrows from the next ones. Nothing beyond this much past the
// record's start is looked at, so a giant file cannot stall a load.
static const size_t LEVEL_READ_LIMIT = 16u << 20;

void load_level()
{
    if (playing_collection()) {
        load_collection_level();
        return;
    }
    std::string bytes;
    long long offset = ((long long)game.current_level - 1) * LEVEL_RECORD_BYTES;
    FILE *f = offset >= 0 ? std::fopen(LEVEL_FILE, "rb") : nullptr;
    if (f && std::fseek(f, (long)offset, SEEK_SET) == 0) {
        char buffer[8192];
        size_t n;
        while (bytes.size() < LEVEL_READ_LIMIT &&
               (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
    }
    if (f) std::fclose(f);
    load_level_from_memory(bytes.data(), bytes.size(), f ? 0 : -1);
}
