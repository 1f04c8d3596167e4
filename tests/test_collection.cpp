// The common-format reader: one table of inputs with the levels they give
// or the reason each is refused, then the collection's own lines.
#include "common/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What a level of the table should come out as: the name, and either the
// rows centred on the board (`why` empty) or the start of the reason. A level
// the tools still solve names the size of the board it is placed on.
struct Expected {
    // The name a level should carry, taken in the table's cases from a "; " line above the level
    // or a "Title:" line under it; empty when neither is there.
    std::string title;
    // Checked only as the start of the level's reason, so each case names just enough of it. Empty
    // means the level must be playable and its rows compared whole.
    std::string why;
    // For a refused level, more than one row is compared whole and a single row only marks that a
    // wall is expected at the game board's left edge. No rows skips the check.
    std::vector<std::string> rows; // as the board holds them, cropped
    // Non-empty only for a refused level the tools still solve. The test expects `solvable`
    // exactly when `why` is empty or this is set.
    std::string board = "";        // "18x13" or the level's own size
};

// One input text and the levels `read_collection` must return, in order; an empty list means the
// text gives no level at all.
struct ReaderCase {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop names its case.
    const char *name;
    std::string input;
    std::vector<Expected> levels;
};

// The board back as rows of the common format, cropped to its walls and
// with no blanks at the end of a row, as the table writes them.
std::vector<std::string> rows_of(const Board &board)
{
    // The blanks a row keeps after its last wall are stripped, so the table's rows need no padding
    // to the board's width.
    std::vector<std::string> rows = draw_board_rows(board);
    for (std::string &line : rows)
        while (!line.empty() && line.back() == ' ') line.pop_back();
    return rows;
}

// Builds the many equal inner rows of the large levels. For example, repeat("#14-#\n", 8) gives
// eight rows of 16 cells each: a wall, fourteen floor cells and a wall.
std::string repeat(const char *text, int times)
{
    std::string out;
    for (int k = 0; k < times; k++) out += text;
    return out;
}

const std::vector<ReaderCase> &reader_cases()
{
    // Built once on the first call and shared by later calls. The sizes set the limits: 16x11
    // (1+1+8+1 rows) is the largest accepted, 17 or 18 columns are refused but placed on the 18x13
    // game board, 19 up to 64 get a board of their own, and 65 is refused outright.
    static const std::vector<ReaderCase> cases = {
        {"plain level, floor written three ways",
         "#####\n#@$.#\n#-_ #\n#####\n",
         {{"", "", {"#####", "#@$.#", "#   #", "#####"}}}},
        {"blocks and the ball on targets",
         "; on targets\n######\n#+*$ #\n#  $.#\n######\n",
         {{"on targets", "", {"######", "#+*$ #", "#  $.#", "######"}}}},
        {"run-length rows, with | between them",
         "5#|#@$.#|5#\n",
         {{"", "", {"#####", "#@$.#", "#####"}}}},
        {"run-length counts of floor and more than one digit",
         "12#\n#@$3-.4_#\n12#\n",
         {{"", "", {"############", "#@$   .    #", "############"}}}},
        {"CR LF ends, trailing blanks, indented board",
         "  ####\r\n  #@$.#  \r\n  #####\r\n",
         {{"", "", {"####", "#@$.#", "#####"}}}},
        {"levels apart by a blank and by a comment line; ; names the next",
         "; first\n#####\n#@$.#\n#####\n\n; second\n#####\n#.$@#\n#####\n"
         "a remark\n#####\n#.$@#\n#####\n",
         {{"first", "", {"#####", "#@$.#", "#####"}},
          {"second", "", {"#####", "#.$@#", "#####"}},
          {"", "", {"#####", "#.$@#", "#####"}}}},
        {"Title: under a level names it, Author: and Comment: too",
         "#####\n#@$.#\n#####\nTitle: Pierwszy\nauthor: Ala\nComment: easy\n"
         "COMMENT: indeed\n",
         {{"Pierwszy", "", {"#####", "#@$.#", "#####"}}}},
        {"largest that fits: 16 by 11",
         "16#\n#@$.10-#\n" + repeat("#14-#\n", 8) + "16#\n",
         {{"",
           "",
           {"################", "#@$.          #", "#              #",
            "#              #", "#              #", "#              #",
            "#              #", "#              #", "#              #",
            "#              #", "################"}}}},
        {"17 columns: on the game's board, for the tools",
         "17#\n#@$.12-#\n17#\n",
         {{"", "is 17x3, larger than the 16x11", {"17#"}, "18x13"}}},
        {"12 rows",
         "4#\n#@$#\n#.-#\n" + repeat("#--#\n", 8) + "4#\n",
         {{"", "is 4x12, larger", {}, "18x13"}}},
        {"19 columns: on a board of its own size",
         "19#\n#@$.14-#\n19#\n",
         {{"",
           "is 19x3, larger than the 16x11",
           {"###################", "#@$.              #",
            "###################"},
           "19x3"}}},
        {"64 by 64, the largest a level may be",
         "64#\n#@$.59-#\n" + repeat("#62-#\n", 61) + "64#\n",
         {{"", "is 64x64, larger than the 16x11", {}, "64x64"}}},
        {"65 columns",
         "65#\n#@$.61-#\n65#\n",
         {{"", "is wider than 64 cells, larger than the 64x64", {}}}},
        {"65 rows",
         "4#\n#@$#\n#.-#\n" + repeat("#--#\n", 61) + "4#\n",
         {{"", "is taller than 64 rows, larger than the 64x64", {}}}},
        {"indenting counts toward the 64 columns",
         std::string(10, ' ') + "55#\n",
         {{"", "is wider than 64 cells", {}}}},
        {"larger than the screen with no ball: the reason, not the size",
         "19#\n#$.16-#\n19#\n",
         {{"", "has no ball", {}}}},
        {"larger than the screen and open: the reason, not the size",
         "19#\n#@$.14- \n19#\n",
         {{"", "is not enclosed by walls", {}}}},
        {"a byte-order mark before the first level",
         "\xEF\xBB\xBF#####\n#@$.#\n#####\n",
         {{"", "", {"#####", "#@$.#", "#####"}}}},
        {"no ball", "#####\n# $.#\n#####\n", {{"", "has no ball", {}}}},
        {"two balls",
         "######\n#@$.@#\n######\n",
         {{"", "has more than one ball", {}}}},
        {"ball on target and ball",
         "######\n#+$ @#\n######\n",
         {{"", "has more than one ball", {}}}},
        {"a gap in the walls",
         "#####\n#@$.\n#####\n",
         {{"", "is not enclosed by walls", {}}}},
        {"a block outside the walls",
         "#####  $\n#@$.#\n#####\n",
         {{"", "has a block or target outside", {}}}},
        {"a target outside the walls",
         "#####  .\n#@$.#\n#####\n",
         {{"", "has a block or target outside", {}}}},
        {"a block on its target shut in by walls is wall",
         "#######\n#@$.#*#\n#######\n",
         {{"", "", {"#######", "#@$.###", "#######"}}}},
        {"more blocks than targets",
         "######\n#@$$.#\n######\n",
         {{"", "has 2 blocks and 1 targets", {}}}},
        {"no block at all", "####\n#@.#\n####\n", {{"", "has no block", {}}}},
        {"a count with nothing after it",
         "#####\n#@$.#\n#####3\n",
         {{"", "has a count with nothing", {}}}},
        {"a run of zero",
         "#####\n#@$.0##\n#####\n",
         {{"", "has a run of zero", {}}}},
        {"a hostile count",
         "99999999999999999999#\n#@$.#\n",
         {{"", "is wider than 64 cells", {}}}},
        {"a hostile row of breaks",
         std::string(500, '|') + "#\n",
         {{"", "is taller than 64 rows", {}}}},
        {"text only: no level", "Title: nothing\nhello\n\n12\n- - -\n", {}},
        {"NUL and high bytes make a comment line",
         std::string("#\0#\n", 4) + "\xff#@$.#\n#####\n#@$.#\n#####\n",
         {{"", "", {"#####", "#@$.#", "#####"}}}},
    };
    return cases;
}

// Runs every table case through `read_collection` and checks each level's title, reason, placement
// and rows against the table.
TEST(CollectionReader, ReadsEveryCaseOfTheTable)
{
    for (const ReaderCase &c : reader_cases()) {
        SCOPED_TRACE(c.name);
        // Takes a pointer and a length rather than a C string, so the case holding a NUL byte is
        // read in full.
        Collection collection = read_collection(c.input.data(), c.input.size());
        // ASSERT so that the loop below never indexes past the levels actually read.
        ASSERT_EQ(collection.levels.size(), c.levels.size());
        for (size_t k = 0; k < c.levels.size(); k++) {
            const CollectionLevel &level = collection.levels[k];
            const Expected &expected = c.levels[k];
            EXPECT_EQ(level.title, expected.title);
            const Board &board = level.board;
            EXPECT_EQ(level.solvable,
                      expected.why.empty() || !expected.board.empty());
            if (level.solvable) {
                // An accepted level is always placed on 18x13. A refused one uses the size its
                // case gives, for example "19x3".
                EXPECT_EQ(std::to_string(board.columns) + "x" +
                              std::to_string(board.rows),
                          expected.why.empty() ? "18x13" : expected.board);
                // on_game_board must hold exactly when the board has the game's own dimensions,
                // whatever the level's size was.
                EXPECT_EQ(level.on_game_board, board.columns == BOARD_COLUMNS &&
                                                   board.rows == BOARD_ROWS);
                if (!level.on_game_board) {
                    // Each off-board solvable case has "@$." in one row, so one push solves it;
                    // this shows a board of the level's own size still solves.
                    EXPECT_EQ(solve_board(board, SolveLimits{}).pushes, 1);
                }
            }
            if (!expected.why.empty()) {
                EXPECT_FALSE(level.playable);
                // rfind with position 0 can only match at the start, so this is a prefix test; the
                // full reason is printed on failure.
                EXPECT_EQ(level.why.rfind(expected.why, 0), 0u) << level.why;
                // The reason must stay on one line.
                EXPECT_EQ(level.why.find('\n'), std::string::npos);
                // The 17x3 level centred on 18 by 13 starts at column (18-17)/2 = 0 and row
                // (13-3)/2 = 5, so its top-left wall sits at (0, 5).
                if (expected.rows.size() > 1) {
                    EXPECT_EQ(rows_of(board), expected.rows);
                } else if (!expected.rows.empty()) {
                    // Centred across the game's board, not the screen.
                    EXPECT_TRUE(board.wall[(size_t)record_position(0, 5)]);
                }
                // A refused level skips the checks that only a playable one must pass.
                continue;
            }
            // ASSERT ends this test at the first refused level the table expected to play, since
            // the later checks would say nothing more.
            ASSERT_TRUE(level.playable) << level.why;
            EXPECT_EQ(rows_of(level.board), expected.rows);
            // An accepted level has exactly one ball start, matching the refusals for none and for
            // two.
            EXPECT_EQ(level.board.ball_starts, 1);
            // Block positions come out in ascending order.
            EXPECT_TRUE(std::is_sorted(level.board.blocks.begin(),
                                       level.board.blocks.end()));
        }
    }
}

// Checks where a small accepted level lands inside the visible area.
TEST(CollectionReader, CentresALevelInTheVisibleAreaAsTheImportDid)
{
    const std::string text = "#####\n#@$.#\n#####\n";
    Collection collection = read_collection(text.data(), text.size());
    ASSERT_EQ(count_playable_levels(collection), 1);
    const Board &board = collection.levels[0].board;
    // 5 x 3 inside the 16 x 11 visible area from column 1, row 1.
    const int left = 6, top = 5;
    // left = 1 + (16 - 5) / 2 = 6 and top = 1 + (11 - 3) / 2 = 5, so the ball, the first inner
    // cell, is at (7, 6).
    EXPECT_EQ(board.ball, record_position(left + 1, top + 1));
    EXPECT_EQ(board.blocks,
              std::vector<int>{record_position(left + 2, top + 1)});
    EXPECT_TRUE(board.target[(size_t)record_position(left + 3, top + 1)]);
    EXPECT_TRUE(board.wall[(size_t)record_position(left, top)]);
    std::vector<bool> inside = inside_walls(board);
    // Only the three cells of the middle row "@$." count as inside the walls.
    EXPECT_EQ(std::count(inside.begin(), inside.end(), true), 3);
}

// The tools solve levels the screen cannot show: up to the game's whole
// board centred on it, larger ones on a board of their own size.
TEST(CollectionReader, ALevelLargerThanTheScreenIsStillPlacedForTheTools)
{
    // The first level, 18 by 3, is as wide as the game board; the second, 19 by 3, is one column
    // wider.
    const std::string text = "18#\n#@$.13-#\n18#\n\n19#\n#@$.14-#\n19#\n";
    Collection collection = read_collection(text.data(), text.size());
    ASSERT_EQ(collection.levels.size(), 2u);
    const CollectionLevel &fits = collection.levels[0];
    EXPECT_FALSE(fits.playable);
    EXPECT_TRUE(fits.solvable);
    EXPECT_TRUE(fits.on_game_board);
    EXPECT_EQ(fits.why, "is 18x3, larger than the 16x11 the screen shows");
    // 18 columns leave no margin, so the wall is at column 0 and the ball at column 1. Rows (13 -
    // 3) / 2 = 5 put the top wall at row 5 and the ball at row 6.
    EXPECT_EQ(fits.board.ball, record_position(1, 6));
    EXPECT_EQ(solve_board(fits.board, SolveLimits{}).pushes, 1);
    const CollectionLevel &wide = collection.levels[1];
    EXPECT_TRUE(wide.solvable);
    EXPECT_FALSE(wide.on_game_board);
    EXPECT_EQ(wide.why, "is 19x3, larger than the 16x11 the screen shows");
    // On a 19-column board of its own, the ball at column 1, row 1 gives 19 + 1 = 20, as row times
    // 19 plus column.
    EXPECT_EQ(wide.board.ball, 19 + 1);
    EXPECT_EQ(solve_board(wide.board, SolveLimits{}).pushes, 1);
}

TEST(CollectionReader, TitleAndAuthorAboveTheFirstLevelNameTheCollection)
{
    // Only the first Title: and Author: above the first level name the collection; the second
    // Title: is ignored. Author: under level one names that level. The second level has two blocks
    // and one target, so it is refused.
    const std::string text =
        "Title: Moje plansze\nAuthor: Ola\nTitle: ignored\n\n"
        "; one\n#####\n#@$.#\n#####\nAuthor: Ela\n\n"
        "#####\n#@$$#\n#####\n";
    Collection collection = read_collection(text.data(), text.size());
    EXPECT_EQ(collection.title, "Moje plansze");
    EXPECT_EQ(collection.author, "Ola");
    ASSERT_EQ(collection.levels.size(), 2u);
    EXPECT_EQ(collection.levels[0].title, "one");
    EXPECT_EQ(collection.levels[0].author, "Ela");
    // Both levels are listed but only one is playable.
    EXPECT_EQ(count_playable_levels(collection), 1);
}

TEST(CollectionReader, AFileReadsAsItsBytesAndAMissingOneSaysWhy)
{
    const std::string path = testing::TempDir() + "collection_test.xsb";
    const std::string text = "; one\n#####\n#@$.#\n#####\n";
    // Binary mode, so the bytes written are exactly the bytes read back.
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    Collection collection;
    std::string why;
    ASSERT_TRUE(read_collection_file(path, &collection, &why));
    ASSERT_EQ(collection.levels.size(), 1u);
    EXPECT_EQ(collection.levels[0].title, "one");
    std::remove(path.c_str());

    // After the file is removed, the reason is the system's text for a missing file.
    EXPECT_FALSE(read_collection_file(path, &collection, &why));
    EXPECT_EQ(why, "No such file or directory");
    // A folder cannot be read as a collection either, and a reason is still given.
    EXPECT_FALSE(read_collection_file(testing::TempDir(), &collection, &why));
    EXPECT_FALSE(why.empty());
}

// A file of a million one-line levels once took 1.4 GB to read.
TEST(CollectionReader, StopsAtTwentyThousandLevels)
{
    // 20001 one-cell levels, each followed by a blank line, then one good level. Only the first
    // 20000 are kept, so the good one is never reached and none is playable.
    std::string text;
    for (int i = 0; i < 20001; i++) text += "#\n\n";
    text += "#####\n#@$.#\n#####\n";
    Collection collection = read_collection(text.data(), text.size());
    EXPECT_EQ(collection.levels.size(), 20000u);
    EXPECT_EQ(count_playable_levels(collection), 0);
}

} // namespace
