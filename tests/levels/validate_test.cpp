// Validation of single levels: each case breaks one rule of a good level
// and expects the message that names it.
#include "level_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An enclosed room with one ball, one block and one target, which raises no issue. Each case
// changes it in one way.
const char GOOD_ROOM[] =
    "#######\n"
    "#     #\n"
    "# $ . #\n"
    "#  @  #\n"
    "#######\n";

// Scans in row-major order and returns the first match, or -1 if there is none. Callers index with
// the result directly, so the code must be present.
int first_cell_with(const LevelCodes &level, int code)
{
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (level.codes[cell] == code) return cell;
    return -1;
}

// A one-row corridor: ball, block, target, drawn at `column` of `row`
// with walls all round, bypassing import's centring.
LevelCodes corridor_at(int column, int row)
{
    LevelCodes level;
    level.codes.fill(TERRAIN_GROUND);
    // The wall box spans columns column-1 to column+3 and rows row-1 to row+1, clipped to the
    // board. So corridor_at(0, 5) loses its left wall and puts the ball on column 0.
    for (int c = column - 1; c <= column + 3; c++)
        for (int r = row - 1; r <= row + 1; r++)
            if (c >= 0 && r >= 0 && c < BOARD_COLUMNS && r < BOARD_ROWS)
                level.codes[record_position(c, r)] = TERRAIN_WALL;
    level.codes[record_position(column, row)] = LEVEL_CODE_START;
    level.codes[record_position(column + 1, row)] = OBJECT_BLOCK;
    level.codes[record_position(column + 2, row)] = TERRAIN_TARGET;
    // Ground left on row 0 becomes bar ground, as import does, so a corridor draws no warning
    // about the top bar row.
    for (int c = 0; c < BOARD_COLUMNS; c++)
        if (level.codes[record_position(c, 0)] == TERRAIN_GROUND)
            level.codes[record_position(c, 0)] = TERRAIN_BAR_GROUND;
    return level;
}

// make builds the level only when the case runs. A case passes if any issue has this kind and
// contains expected.
struct ValidationCase {
    const char *name;
    std::function<LevelCodes()> make;
    IssueKind kind;
    const char *expected;               // part of the message
};

LevelCodes good_room_with(const std::function<void(LevelCodes *)> &change)
{
    LevelCodes level = level_from_xsb(GOOD_ROOM);
    change(&level);
    return level;
}

// In the corridor cases, corridor_at(1, 5) puts the left wall on column 0, corridor_at(6, 11) puts
// the bottom wall on row 12, and corridor_at(6, 1) puts the top wall on row 0 under the bar. Each
// expects the enclosing-wall error.
const ValidationCase CASES[] = {
    {"gap in the walls",
     [] {
         return good_room_with([](LevelCodes *l) {
             int ball = first_cell_with(*l, LEVEL_CODE_START);
             // Cells are row-major with BOARD_COLUMNS per row, so this is the cell below the ball.
             // In GOOD_ROOM that cell is the bottom wall, which is now opened.
             l->codes[ball + BOARD_COLUMNS] = TERRAIN_GROUND; // bottom wall
         });
     },
     IssueKind::error, "do not enclose"},
    {"more blocks than targets",
     [] {
         return good_room_with([](LevelCodes *l) {
             // Turning the first floor cell into a block gives 2 blocks against 1 target.
             l->codes[first_cell_with(*l, TERRAIN_FLOOR)] = OBJECT_BLOCK;
         });
     },
     IssueKind::error, "2 blocks but 1 targets"},
    {"more targets than blocks",
     [] {
         return good_room_with([](LevelCodes *l) {
             l->codes[first_cell_with(*l, TERRAIN_FLOOR)] = TERRAIN_TARGET;
         });
     },
     IssueKind::error, "1 blocks but 2 targets"},
    {"no blocks and no targets",
     [] {
         return good_room_with([](LevelCodes *l) {
             l->codes[first_cell_with(*l, OBJECT_BLOCK)] = TERRAIN_FLOOR;
             l->codes[first_cell_with(*l, TERRAIN_TARGET)] = TERRAIN_FLOOR;
         });
     },
     IssueKind::error, "no blocks"},
    {"block outside the walls",
     [] {
         return good_room_with([](LevelCodes *l) {
             l->codes[record_position(1, 1)] = OBJECT_BLOCK;
             // (1, 1) lies outside the centred room. A target is added inside so the counts still
             // match and only the outside block is wrong.
             l->codes[first_cell_with(*l, TERRAIN_FLOOR)] = TERRAIN_TARGET;
         });
     },
     IssueKind::error, "block outside the walls"},
    {"two ball starts",
     [] {
         return good_room_with([](LevelCodes *l) {
             l->codes[first_cell_with(*l, TERRAIN_FLOOR)] = LEVEL_CODE_START;
         });
     },
     IssueKind::error, "2 ball starts"},
    {"no ball start",
     [] {
         return good_room_with([](LevelCodes *l) {
             l->codes[first_cell_with(*l, LEVEL_CODE_START)] = TERRAIN_FLOOR;
         });
     },
     IssueKind::error, "no ball start"},
    {"negative number", [] { return good_room_with([](LevelCodes *l) { l->codes[5] = -2; }); },
     IssueKind::error, "negative code -2"},
    {"ball starts on the hidden left column", [] { return corridor_at(0, 5); },
     IssueKind::error, "ball starts outside the visible area"},
    {"wall on the hidden left column", [] { return corridor_at(1, 5); },
     IssueKind::error, "enclosing wall outside the visible area"},
    {"floor on the last visible row, wall below it", [] { return corridor_at(6, 11); },
     IssueKind::error, "enclosing wall outside the visible area"},
    {"floor under the top bar", [] { return corridor_at(6, 1); },
     IssueKind::error, "enclosing wall outside the visible area"},
    {"top bar row not terrain 1",
     [] { return good_room_with([](LevelCodes *l) { l->codes[3] = TERRAIN_GROUND; }); },
     IssueKind::warning, "row 0 should be terrain 1"},
    {"plain floor written as 7",
     [] {
         return good_room_with([](LevelCodes *l) {
             // A floor cell written as 7 is expected to draw a warning only, so the loop below
             // also requires that it raises no error.
             l->codes[first_cell_with(*l, TERRAIN_FLOOR)] = 7;
         });
     },
     IssueKind::warning, "should be 2"},
};

TEST(ValidateLevel, AcceptsAGoodLevelWithoutRemarks)
{
    EXPECT_TRUE(validate_level(level_from_xsb(GOOD_ROOM)).empty());
    // The walls of corridor_at(2, 2) span columns 1 to 5 and rows 1 to 3, and those of
    // corridor_at(12, 10) span columns 11 to 15 and rows 9 to 11, so both fit inside the visible
    // area.
    EXPECT_TRUE(validate_level(corridor_at(2, 2)).empty());
    EXPECT_TRUE(validate_level(corridor_at(12, 10)).empty());
}

TEST(ValidateLevel, NamesEachBrokenRule)
{
    for (const ValidationCase &c : CASES) {
        std::vector<Issue> issues = validate_level(c.make());
        bool found = false;
        std::string all;
        for (const Issue &issue : issues) {
            // Every issue text is gathered only for the failure message, so an unexpected set of
            // issues is shown in full.
            all += issue.text + "; ";
            found = found || (issue.kind == c.kind &&
                              issue.text.find(c.expected) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.name << ": got " << all;
        // A warning alone must never make the level fail.
        if (c.kind == IssueKind::warning) {
            EXPECT_FALSE(has_errors(issues)) << c.name;
        }
    }
}

} // namespace
