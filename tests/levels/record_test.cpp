// The 730-byte record of mapy.txt: exact layout when written, the game's
// reading rules when read.
#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

const char SMALL_ROOM[] =
    "#####\n"
    "#@$.#\n"
    "#####\n";

TEST(LevelRecord, WritesThirteenCrLfLinesOfSingleDigitsAndAnEmptyLine)
{
    LevelCodes level = level_from_xsb(SMALL_ROOM);
    std::string record;
    ASSERT_TRUE(format_record(level, &record));
    ASSERT_EQ(record.size(), (size_t)LEVEL_RECORD_BYTES);
    // Row r starts at byte r * LEVEL_RECORD_LINE_BYTES. Each cell takes three bytes, its digit and
    // then two spaces, and the line closes with CR LF.
    for (int row = 0; row < BOARD_ROWS; row++) {
        std::string line = record.substr(row * LEVEL_RECORD_LINE_BYTES, LEVEL_RECORD_LINE_BYTES);
        EXPECT_EQ(line.substr(LEVEL_RECORD_LINE_BYTES - 2), "\r\n") << "row " << row;
        for (int column = 0; column < BOARD_COLUMNS; column++) {
            char digit = line[column * 3];
            // record_position turns (column, row) into an index into codes, so the written byte
            // must be '0' plus that cell's code.
            EXPECT_EQ(digit, '0' + level.codes[record_position(column, row)]);
            EXPECT_EQ(line.substr(column * 3 + 1, 2), "  ");
        }
    }
    // Only a bare CR LF follows the last row, so the whole record is BOARD_ROWS lines plus two
    // bytes.
    EXPECT_EQ(record.substr(BOARD_ROWS * LEVEL_RECORD_LINE_BYTES), "\r\n");
}

TEST(LevelRecord, RefusesCodesThatAreNotOneDigit)
{
    LevelCodes level = level_from_xsb(SMALL_ROOM);
    std::string record;
    // -1 needs a sign and 10 and 42 need two digits, so none of them fits the single byte a cell
    // has, and each must be refused.
    for (int bad : {-1, 10, 42}) {
        level.codes[0] = bad;
        EXPECT_FALSE(format_record(level, &record)) << bad;
    }
}

TEST(LevelRecord, ReadsBackWhatItWrote)
{
    LevelCodes level = level_from_xsb(SMALL_ROOM);
    std::string bytes;
    ASSERT_TRUE(format_record(level, &bytes));
    // The second call appends, so bytes holds two records back to back.
    ASSERT_TRUE(format_record(level, &bytes));
    // Starting trailing at 1 shows that parse_level_file really set it to 0 rather than leaving it
    // alone.
    size_t trailing = 1;
    std::vector<RecordRead> records = parse_level_file(bytes, &trailing);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(trailing, 0u);
    for (const RecordRead &read : records) {
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.level.codes, level.codes);
    }
}

// Any whitespace, signs and trailing padding are allowed; a record is
// exactly 730 bytes, and a partial one at the end is no level.
TEST(LevelRecord, FollowsTheGameReadingRules)
{
    // Cell 0 is written as "+7" and cell 1 as "-3" to show that signs are read. Separators
    // alternate between tab and newline, and the text after the numbers is padded with 'x' to
    // exactly one record.
    std::string record;
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        record += (cell == 0 ? "+7" : cell == 1 ? "-3" : "4") +
                  std::string(cell % 2 ? "\t" : "\n");
    record += "padding, never read";
    record.resize(LEVEL_RECORD_BYTES, 'x');
    // The 4 bytes of "12 3" are too few for a second record, so they count only as trailing bytes.
    std::string bytes = record + "12 3";
    size_t trailing = 0;
    std::vector<RecordRead> records = parse_level_file(bytes, &trailing);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(trailing, 4u);
    ASSERT_TRUE(records[0].ok) << records[0].error;
    EXPECT_EQ(records[0].level.codes[0], 7);
    EXPECT_EQ(records[0].level.codes[1], -3);
    // The last cell was written as 4, which must read back as TERRAIN_WALL.
    EXPECT_EQ(records[0].level.codes[BOARD_CELLS - 1], TERRAIN_WALL);
}

TEST(LevelRecord, ReportsRecordsThatAreNotNumbers)
{
    struct Case {
        const char *name;
        std::string record;
    };
    std::string numbers;
    // Writing BOARD_CELLS - 1 good numbers means each case spoils only the last one, so every
    // error must name the same place, 234.
    for (int cell = 0; cell < BOARD_CELLS - 1; cell++) numbers += "2 ";
    const Case cases[] = {
        {"letter in place of a number", numbers + "x"},
        {"too few numbers", numbers},
        {"beyond 32 bits", numbers + "99999999999"},
        {"sign alone", numbers + "- 2"},
    };
    for (const Case &c : cases) {
        std::string record = c.record;
        // Space padding makes every case exactly LEVEL_RECORD_BYTES long, so only the last number
        // differs between cases.
        record.resize(LEVEL_RECORD_BYTES, ' ');
        RecordRead read = parse_record(record.data(), record.size());
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_NE(read.error.find("number 234"), std::string::npos)
            << c.name << ": " << read.error;
    }
}

} // namespace
