// Level file: record counting, the code table and every failure rule.
#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Pads the numbers with spaces to exactly one record, so a read that runs out of numbers meets
// padding and not the next record, unless the test joins records on purpose.
std::string numbers_record(const std::string &numbers)
{
    std::string record = numbers;
    record.resize(LEVEL_RECORD_BYTES, ' ');
    return record;
}

// Levels count from 1, so level 2 starts one record in. The offset is worked out in long long so
// that INT_MAX and INT_MIN in the missing-level test don't overflow int; level 0 gives a negative
// offset.
void load_bytes(const std::string &bytes, int level)
{
    load_level_from_memory(bytes.data(), bytes.size(),
                           ((long long)level - 1) * LEVEL_RECORD_BYTES);
}

int cell(int column, int row)
{
    return terrain_at(column, row);
}
int object(int column, int row)
{
    return object_at(column, row);
}

// A ball spot set before a load lets a test tell whether the level moved the ball or left it
// alone.
void place_ball(int column, int row)
{
    game.play.ball_column = column;
    game.play.ball_row = row;
}

bool ball_on(int column, int row)
{
    return game.play.ball_column == column && game.play.ball_row == row;
}

} // namespace

// The count is whole 730-byte records: 1459 bytes still give 1, and 5*730+100 give 5. Negative
// sizes give 0, and a size past what an int can count gives INT_MAX.
TEST(LevelFile, CountsWholeRecordsOnly)
{
    struct {
        long long size;
        int levels;
    } cases[] = {
        {-1, 0},   {0, 0},    {729, 0},           {730, 1},
        {1459, 1}, {1460, 2}, {5 * 730 + 100, 5}, {1LL << 50, INT_MAX},
    };
    for (auto &c : cases)
        EXPECT_EQ(count_levels_in_size(c.size), c.levels) << c.size;
}

TEST(LevelFile, ShippedLayoutIsExactly730Bytes)
{
    EXPECT_EQ(make_record({}).size(), (size_t)LEVEL_RECORD_BYTES);
}

// Row 1 holds one code per column. Codes 0 to 4 are stored as terrain. Code 5 is terrain 2 with
// object 5 on it. Codes 6 to 9 become terrain 2, and code 6 also puts the ball there. The one 3
// gives one target, and the ball starts far off so the check shows the 6 moved it.
TEST(LevelFile, LevelCodesBecomeTerrainBlocksAndStart)
{
    place_ball(12345, 12345);
    load_bytes(make_record({"", "0123456789"}), 1);
    int expected_cells[] = {0, 1, 2, 3, 4, 2, 2, 2, 2, 2};
    int expected_objects[] = {0, 0, 0, 0, 0, 5, 0, 0, 0, 0};
    for (int c = 0; c < 10; c++) {
        EXPECT_EQ(cell(c, 1), expected_cells[c]) << "column " << c;
        EXPECT_EQ(object(c, 1), expected_objects[c]) << "column " << c;
    }
    EXPECT_EQ(game.target_count, 1);
    EXPECT_TRUE(ball_on(6, 1));
}

// The 3 in record 1 is not counted, so only record 2 was read. Both 6 cells turn to floor, and the
// ball ends at the later one, (17,3).
TEST(LevelFile, SecondRecordIsFoundByOffsetAndLaterStartWins)
{
    std::string file = make_record({"", "3"}) +
                       make_record({"", "06", "", "0000000000000000060"});
    place_ball(0, 0);
    load_bytes(file, 2);
    EXPECT_EQ(game.target_count, 0);
    EXPECT_EQ(cell(1, 1), TERRAIN_FLOOR);
    EXPECT_EQ(cell(17, 3), TERRAIN_FLOOR);
    EXPECT_TRUE(ball_on(17, 3));
}

TEST(LevelFile, LevelWithoutStartLeavesBallWhereItWas)
{
    place_ball(2, 3);
    load_bytes(make_record({"44", "43"}), 1);
    EXPECT_TRUE(ball_on(2, 3));
}

// Cell (17,12) is the grid's last. Once a number fails to read, the last good value fills every
// cell left. For example, "4 5" repeats 5, a block on terrain 2. "2 6 junk" repeats 6, so the
// start runs on to the end. In "3 2147483648" the value too big for 32 bits fails, so 3 repeats.
TEST(LevelFile, FailedReadRepeatsLastValueToTheEnd)
{
    struct Case {
        const char *name;
        std::string numbers;
        int last_cell; // terrain of the grid's last cell
        int last_object;
        bool start_on_last; // the ball's start ran on to the last cell
    } cases[] = {
        {"word stops the read", "4 4 3 x 4 4", 3, 0, false},
        {"too few numbers", "4 5", 2, 5, false},
        {"number beyond 32 bits", "3 2147483648", 3, 0, false},
        {"start repeats", "2 6 junk", 2, 0, true},
        {"signs and big values", "-7 +4 99", 2, 0, false},
        {"lone sign is not a number", "4 - 3", 4, 0, false},
    };
    for (const Case &c : cases) {
        place_ball(0, 0);
        load_bytes(numbers_record(c.numbers), 1);
        EXPECT_EQ(cell(17, 12), c.last_cell) << c.name;
        EXPECT_EQ(object(17, 12), c.last_object) << c.name;
        EXPECT_EQ(ball_on(17, 12), c.start_on_last) << c.name;
    }
    load_bytes(numbers_record("-7 +4 99"), 1);
    EXPECT_EQ(cell(0, 0), -7) << "negative codes are stored as they stand";
    // The 3 is read at the third cell and then repeated to the end, so every cell but the first
    // two is a target.
    load_bytes(numbers_record("4 4 3 x"), 1);
    EXPECT_EQ(game.target_count, BOARD_CELLS - 2)
        << "a repeated 3 keeps counting";
}

// The read skips the padding and goes on into the next record, so cells 1 and 2 take that record's
// 3s.
TEST(LevelFile, ShortRecordBorrowsFromTheNext)
{
    std::string first = numbers_record("4"); // one number, then padding
    std::string second = numbers_record("3 3");
    load_bytes(first + second, 1);
    EXPECT_EQ(cell(0, 0), TERRAIN_WALL);
    EXPECT_EQ(cell(1, 0), TERRAIN_TARGET);
    EXPECT_EQ(cell(2, 0), TERRAIN_TARGET);
}

// A block is placed before each load, so the all-zero grid shows that a missing level clears what
// was there.
TEST(LevelFile, MissingLevelsLoadAsEmptyGround)
{
    std::string file = make_record({"44", "43", "45"});
    for (int level : {0, -1, 2, 1000, INT_MAX, INT_MIN}) {
        set_object_at(0, 0, OBJECT_BLOCK);
        load_bytes(file, level);
        int non_ground = 0;
        for (int i = 0; i < BOARD_CELLS; i++)
            non_ground +=
                game.play.terrain[i] != 0 || game.play.objects[i] != 0;
        EXPECT_EQ(non_ground, 0) << "level " << level;
        EXPECT_EQ(game.target_count, 0) << "level " << level;
    }
}

// The partial third record is not counted. Each load_level reads mapy.txt again, so a block moved
// in memory goes back to its stored cell. Once the file is gone, the count is 0 and a load gives
// bare ground.
TEST(LevelFile, LoadsFromTheFileEveryTime)
{
    ScratchFolder folder;
    write_file("mapy.txt", make_record({"", "4444", "4653"}) +
                               make_record({"", "3"}) + "partial");
    count_levels();
    EXPECT_EQ(game.level_count, 2);
    game.current_level = 1;
    load_level();
    EXPECT_EQ(game.target_count, 1);
    set_object_at(2, 2, OBJECT_NONE); // as if pushed away
    set_object_at(3, 2, OBJECT_BLOCK);
    load_level();
    EXPECT_EQ(object(2, 2), OBJECT_BLOCK);
    EXPECT_EQ(object(3, 2), OBJECT_NONE);

    std::remove("mapy.txt");
    count_levels();
    EXPECT_EQ(game.level_count, 0);
    load_level();
    EXPECT_EQ(cell(1, 1), TERRAIN_GROUND);
    EXPECT_EQ(game.target_count, 0);
}
