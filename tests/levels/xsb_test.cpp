// Conversion to and from the xsb text format.
#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

// The rows are ragged, one has a leading space and none has trailing spaces. Export must reproduce
// this text exactly, so cropping is checked at every edge.
const char IRREGULAR_ROOM[] =
    " #####\n"
    "##   #\n"
    "#  $ #\n"
    "# #. ##\n"
    "# .$@ #\n"
    "#     #\n"
    "#######\n";

TEST(Xsb, ImportCentresTheLevelAndFillsGroundFloorAndTopBar)
{
    LevelCodes level = level_from_xsb("#####\n#@$.#\n#####\n");
    // 5 x 3 inside the 16 x 11 visible area from column 1, row 1.
    const int left = 6, top = 5;
    // 6 is 1 + (16 - 5) / 2 with the half rounded down, and 5 is 1 + (11 - 3) / 2, which gives the
    // left and top used here.
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        int column = position_column(cell) - left, row = position_row(cell) - top;
        // Outside the room, row 0 is bar ground and everything else is ground. Inside, the room
        // has no plain floor, so every cell is wall except the three objects set next.
        int expected = position_row(cell) == 0 ? TERRAIN_BAR_GROUND : TERRAIN_GROUND;
        if (column >= 0 && column < 5 && row >= 0 && row < 3) expected = TERRAIN_WALL;
        if (row == 1 && column == 1) expected = LEVEL_CODE_START;
        if (row == 1 && column == 2) expected = OBJECT_BLOCK;
        if (row == 1 && column == 3) expected = TERRAIN_TARGET;
        EXPECT_EQ(level.codes[cell], expected)
            << "column " << position_column(cell) << " row " << position_row(cell);
    }
}

TEST(Xsb, ExportWritesTheCroppedBoardUnderATitle)
{
    LevelCodes level = level_from_xsb(IRREGULAR_ROOM);
    level.title = "nook";
    // The title becomes a "; " line directly above the rows.
    EXPECT_EQ(export_xsb({level}), std::string("; nook\n") + IRREGULAR_ROOM);
}

TEST(Xsb, ExportThenImportGivesTheSameRecords)
{
    LevelCodes first = level_from_xsb(IRREGULAR_ROOM);
    LevelCodes second = level_from_xsb("#######\n#     #\n# $ . #\n#  @  #\n#######\n");
    // Both levels pass through one exported text, so export must separate them in a way that
    // import splits again.
    XsbImport back = import_xsb(export_xsb({first, second}));
    ASSERT_EQ(back.levels.size(), 2u);
    EXPECT_TRUE(back.skipped.empty());
    EXPECT_EQ(back.levels[0].codes, first.codes);
    EXPECT_EQ(back.levels[1].codes, second.codes);
}

// Floor written as decorative or plain-floor codes comes back as 2.
TEST(Xsb, RoundTripTidiesOtherFloorCodes)
{
    LevelCodes tidy = level_from_xsb(IRREGULAR_ROOM);
    LevelCodes untidy = tidy;
    int changed = 0;
    // Each floor cell in turn becomes one of four other codes. More than four changes means every
    // one of them is used.
    const int other_floor_codes[] = {TERRAIN_GROUND, TERRAIN_BAR_GROUND, 7, 9};
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (untidy.codes[cell] == TERRAIN_FLOOR)
            untidy.codes[cell] = other_floor_codes[changed++ % 4];
    ASSERT_GT(changed, 4);
    XsbImport back = import_xsb(export_xsb({untidy}));
    ASSERT_EQ(back.levels.size(), 1u);
    // Coming back equal to tidy means each of those codes was exported as plain floor.
    EXPECT_EQ(back.levels[0].codes, tidy.codes);
}

TEST(Xsb, ImportSkipsLevelsTheFileCannotHoldAndSaysWhy)
{
    // Seven levels. A title comes from a "; " line above the level or a "Title:" line below it,
    // and level 3 follows level 2's Title line with no blank line between them. Each skipped level
    // is named by its place in the file.
    const char text[] =
        "; kept\n"
        "#####\n"
        "#@$.#\n"
        "#####\n"
        "\n"
        "######\n"
        "#@ *$#\n"
        "# .  #\n"
        "######\n"
        "Title: stacked\n"
        "; too wide\n"
        "##################\n"
        "#@$.             #\n"
        "##################\n"
        "\n"
        "#####\n"
        "#@$.\n"
        "#####\n"
        "; kept too\n"
        "####\n"
        "#@ #\n"
        "#$ #\n"
        "#. #\n"
        "####\n"
        "\n"
        "####\n"
        "#+$#\n"
        "####\n"
        "\n"
        "#####\n"
        "#@$$#\n"
        "#  .#\n"
        "#####\n";
    XsbImport result = import_xsb(text);
    ASSERT_EQ(result.levels.size(), 2u);
    EXPECT_EQ(result.levels[0].title, "level 1 (kept)");
    // Kept levels keep their place in the file, so the second kept level is level 5.
    EXPECT_EQ(result.levels[1].title, "level 5 (kept too)");
    const char *expected[] = {
        "level 2 (stacked) skipped: it has a block on a target",
        "level 3 (too wide) skipped: it is 18x3, larger than the 16x11",
        "level 4 skipped: it is not enclosed by walls",
        "level 6 skipped: it has a ball on a target",
        "level 7 skipped: it 2 blocks but 1 targets",
    };
    ASSERT_EQ(result.skipped.size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); k++)
        EXPECT_EQ(result.skipped[k].rfind(expected[k], 0), 0u) << result.skipped[k];
}

// Polish titles are UTF-8: their bytes above 127 must pass through the
// title parsing untouched, in both title forms.
TEST(Xsb, KeepsUtf8TitlesByteForByte)
{
    // There is one title in each form, and each has bytes above 127 in several places.
    XsbImport result = import_xsb("; Żółta ściana\n"
                                  "#####\n#@$.#\n#####\n"
                                  "\n"
                                  "#####\n#@$.#\n#####\n"
                                  "Title: Źdźbło na końcu\n");
    ASSERT_EQ(result.levels.size(), 2u);
    EXPECT_EQ(result.levels[0].title, "level 1 (Żółta ściana)");
    EXPECT_EQ(result.levels[1].title, "level 2 (Źdźbło na końcu)");
}

} // namespace
