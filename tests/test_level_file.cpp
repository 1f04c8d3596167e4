// Level file: record counting, the code table and every failure rule.
#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

std::string numbers_record(const std::string &numbers)
{
    std::string record = numbers;
    record.resize(LEVEL_RECORD_BYTES, ' ');
    return record;
}

void load_bytes(const std::string &bytes, int level)
{
    load_level_from_memory(bytes.data(), bytes.size(),
                           ((long long)level - 1) * LEVEL_RECORD_BYTES);
}

int cell(int column, int row) { return game.cells[cell_index(column, row)]; }
int object(int column, int row) { return game.objects[cell_index(column, row)]; }

} // namespace

TEST(LevelFile, CountsWholeRecordsOnly)
{
    struct { long long size; int levels; } cases[] = {
        {-1, 0}, {0, 0}, {729, 0}, {730, 1}, {1459, 1}, {1460, 2},
        {5 * 730 + 100, 5}, {1LL << 50, INT_MAX},
    };
    for (auto &c : cases)
        EXPECT_EQ(count_levels_in_size(c.size), c.levels) << c.size;
}

TEST(LevelFile, ShippedLayoutIsExactly730Bytes)
{
    EXPECT_EQ(make_record({}).size(), (size_t)LEVEL_RECORD_BYTES);
}

TEST(LevelFile, LevelCodesBecomeTerrainBlocksAndStart)
{
    game.player_x = game.player_y = 12345;
    load_bytes(make_record({"",
                            "0123456789"}), 1);
    int expected_cells[] = {0, 1, 2, 3, 4, 2, 2, 2, 2, 2};
    int expected_objects[] = {0, 0, 0, 0, 0, 5, 0, 0, 0, 0};
    for (int c = 0; c < 10; c++) {
        EXPECT_EQ(cell(c, 1), expected_cells[c]) << "column " << c;
        EXPECT_EQ(object(c, 1), expected_objects[c]) << "column " << c;
    }
    EXPECT_EQ(game.target_count, 1);
    EXPECT_EQ(game.player_x, 6 * 60 - 30);
    EXPECT_EQ(game.player_y, 1 * 60 - 30);
}

TEST(LevelFile, SecondRecordIsFoundByOffsetAndLaterStartWins)
{
    std::string file = make_record({"", "3"}) + make_record({"", "06", "", "0000000000000000060"});
    game.player_x = game.player_y = 0;
    load_bytes(file, 2);
    EXPECT_EQ(game.target_count, 0);
    EXPECT_EQ(cell(1, 1), TERRAIN_FLOOR);
    EXPECT_EQ(cell(17, 3), TERRAIN_FLOOR);
    EXPECT_EQ(game.player_x, 17 * 60 - 30);
    EXPECT_EQ(game.player_y, 3 * 60 - 30);
}

TEST(LevelFile, LevelWithoutStartLeavesBallWhereItWas)
{
    game.player_x = 90;
    game.player_y = 150;
    load_bytes(make_record({"44", "43"}), 1);
    EXPECT_EQ(game.player_x, 90);
    EXPECT_EQ(game.player_y, 150);
}

TEST(LevelFile, FailedReadRepeatsLastValueToTheEnd)
{
    struct Case {
        const char *name;
        std::string numbers;
        int last_cell;      // terrain of the grid's last cell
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
        game.player_x = game.player_y = 0;
        load_bytes(numbers_record(c.numbers), 1);
        EXPECT_EQ(cell(17, 12), c.last_cell) << c.name;
        EXPECT_EQ(object(17, 12), c.last_object) << c.name;
        EXPECT_EQ(game.player_x == 17 * 60 - 30 && game.player_y == 12 * 60 - 30,
                  c.start_on_last) << c.name;
    }
    load_bytes(numbers_record("-7 +4 99"), 1);
    EXPECT_EQ(cell(0, 0), -7) << "negative codes are stored as they stand";
    load_bytes(numbers_record("4 4 3 x"), 1);
    EXPECT_EQ(game.target_count, BOARD_CELLS - 2) << "a repeated 3 keeps counting";
}

TEST(LevelFile, ShortRecordBorrowsFromTheNext)
{
    std::string first = numbers_record("4");  // one number, then padding
    std::string second = numbers_record("3 3");
    load_bytes(first + second, 1);
    EXPECT_EQ(cell(0, 0), TERRAIN_WALL);
    EXPECT_EQ(cell(1, 0), TERRAIN_TARGET);
    EXPECT_EQ(cell(2, 0), TERRAIN_TARGET);
}

TEST(LevelFile, MissingLevelsLoadAsEmptyGround)
{
    std::string file = make_record({"44", "43", "45"});
    for (int level : {0, -1, 2, 1000, INT_MAX, INT_MIN}) {
        game.objects[0] = OBJECT_BLOCK;
        load_bytes(file, level);
        int non_ground = 0;
        for (int i = 0; i < BOARD_CELLS; i++)
            non_ground += game.cells[i] != 0 || game.objects[i] != 0;
        EXPECT_EQ(non_ground, 0) << "level " << level;
        EXPECT_EQ(game.target_count, 0) << "level " << level;
    }
}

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
    game.objects[cell_index(2, 2)] = OBJECT_NONE;   // as if pushed away
    game.objects[cell_index(3, 2)] = OBJECT_BLOCK;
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
