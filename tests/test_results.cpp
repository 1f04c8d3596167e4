// Best results: the reader's grammar line by line, which solution beats
// which, the file kept across solutions, and the Polish counts shown.
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(Results, ReaderKeepsWholeLinesOnly)
{
    struct Case {
        const char *line;
        const char *kept;   // as format_results writes it; "" when skipped
    } cases[] = {
        {"3 42 9 47 7", "3 42 9 47 7\n"},
        {"3 42 9 47 7\r", "3 42 9 47 7\n"},
        {"  3\t42  9 47 7  ", "3 42 9 47 7\n"},
        {"1 0 0 0 0", "1 0 0 0 0\n"},
        {"999 5 1 5 1", "999 5 1 5 1\n"},
        {"7 999999999 0 999999999 0", "7 999999999 0 999999999 0\n"},
        {"7 1000000000 0 1000000000 0", ""},
        {"3 42 9 47", ""},
        {"3 42 9 47 7 1", ""},
        {"3 42 9 47 7x", ""},
        {"3 42 9 4x7 7", ""},
        {"3 -42 9 47 7", ""},
        {"+3 42 9 47 7", ""},
        {"3 42\r9 47 7", ""},
        {"0 42 9 47 7", ""},
        {"3 4 9 47 7", ""},          // more pushes than moves
        {"3 42 9 40 7", ""},         // the fewest moves above the other's
        {"3 42 9 47 10", ""},        // the fewest pushes above the other's
        {"3 42 9 42 7", ""},         // same moves, the tie not to fewer pushes
        {"3 42 7 42 7", "3 42 7 42 7\n"},
        {"", ""},
        {"\xff\xfe garbage", ""},
    };
    for (const Case &c : cases) {
        read_results_from_memory(c.line);
        EXPECT_EQ(format_results(), c.kept) << c.line;
    }
}

TEST(Results, FileOrderDuplicatesAndDamageAround)
{
    read_results_from_memory("12 5 2 6 1\nrubbish\n3 42 9 47 7\n12 1 1 1 1\n\n3x\n1 2 0 2 0");
    EXPECT_EQ(format_results(), "1 2 0 2 0\n3 42 9 47 7\n12 5 2 6 1\n");
    BestResult best;
    ASSERT_TRUE(find_best_result(3, &best));
    EXPECT_EQ(best.fewest_moves.moves, 42);
    EXPECT_EQ(best.fewest_pushes.pushes, 7);
    EXPECT_FALSE(find_best_result(2, &best));
}

TEST(Results, WhichSolutionBeatsTheLine)
{
    struct Case {
        int level;
        Score score;
        bool better;
        const char *line;
    } cases[] = {
        {3, {12, 3}, false, "3 10 4 14 2\n"},
        {3, {10, 4}, false, "3 10 4 14 2\n"},
        {3, {16, 2}, false, "3 10 4 14 2\n"},
        {3, {9, 5}, true, "3 9 5 14 2\n"},
        {3, {10, 3}, true, "3 10 3 14 2\n"},
        {3, {13, 2}, true, "3 10 4 13 2\n"},
        {3, {11, 1}, true, "3 10 4 11 1\n"},
        {3, {8, 1}, true, "3 8 1 8 1\n"},
        {4, {20, 5}, true, "3 10 4 14 2\n4 20 5 20 5\n"},
    };
    for (const Case &c : cases) {
        read_results_from_memory("3 10 4 14 2\n");
        EXPECT_EQ(note_result(c.level, c.score), c.better) << c.score.moves << " " << c.score.pushes;
        EXPECT_EQ(format_results(), c.line) << c.score.moves << " " << c.score.pushes;
    }
}

// The file as solutions come: a first one is kept but is no new record, a
// worse one leaves the file byte for byte, a better one rewrites it with
// only the whole lines, a level beyond any level file included.
TEST(Results, FileAcrossSolutions)
{
    ScratchFolder folder;
    EXPECT_FALSE(record_result(2, {30, 6}));
    EXPECT_EQ(read_file("wyniki.txt"), "2 30 6 30 6\n");

    std::string with_damage = "2 30 6 30 6\nbroken line\n77 1 1 1 1\n";
    write_file("wyniki.txt", with_damage);
    EXPECT_FALSE(record_result(2, {31, 6}));
    EXPECT_EQ(read_file("wyniki.txt"), with_damage);

    EXPECT_TRUE(record_result(2, {32, 4}));
    EXPECT_EQ(read_file("wyniki.txt"), "2 30 6 32 4\n77 1 1 1 1\n");
    EXPECT_FALSE(file_exists("wyniki.txt.new"));
}

// A name the game can neither read as a file nor replace: the play goes
// on, and nothing is written beside it.
TEST(Results, ANameThatIsNoFileIsLeftAlone)
{
    ScratchFolder folder;
    ASSERT_EQ(mkdir("wyniki.txt", 0755), 0);
    EXPECT_FALSE(record_result(1, {4, 1}));
    struct stat st;
    ASSERT_EQ(stat("wyniki.txt", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(file_exists("wyniki.txt.new"));
}

// Needs a user the folder's mode binds (not root).
TEST(Results, FolderThatCannotBeWrittenKeepsNothing)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    ScratchFolder folder;
    write_file("wyniki.txt", "1 5 1 5 1\n");
    chmod("wyniki.txt", 0);
    record_result(1, {4, 1});
    chmod("wyniki.txt", 0644);
    EXPECT_EQ(read_file("wyniki.txt"), "1 5 1 5 1\n") << "an unreadable file is never replaced";
    chmod(".", 0555);
    EXPECT_FALSE(record_result(2, {4, 1}));
    chmod(".", 0755);
    EXPECT_EQ(read_file("wyniki.txt"), "1 5 1 5 1\n");
    EXPECT_FALSE(file_exists("wyniki.txt.new"));
}

TEST(Results, PolishCounts)
{
    struct Case {
        int n;
        const char *moves, *pushes;
    } cases[] = {
        {0, "ruchów", "pchnięć"},     {1, "ruch", "pchnięcie"},
        {2, "ruchy", "pchnięcia"},    {4, "ruchy", "pchnięcia"},
        {5, "ruchów", "pchnięć"},     {11, "ruchów", "pchnięć"},
        {12, "ruchów", "pchnięć"},    {14, "ruchów", "pchnięć"},
        {21, "ruchów", "pchnięć"},    {22, "ruchy", "pchnięcia"},
        {24, "ruchy", "pchnięcia"},   {25, "ruchów", "pchnięć"},
        {101, "ruchów", "pchnięć"},   {102, "ruchy", "pchnięcia"},
        {112, "ruchów", "pchnięć"},   {1012, "ruchów", "pchnięć"},
        {1023, "ruchy", "pchnięcia"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(plural_form(c.n, "ruch", "ruchy", "ruchów"), c.moves) << c.n;
        EXPECT_STREQ(plural_form(c.n, "pchnięcie", "pchnięcia", "pchnięć"), c.pushes) << c.n;
    }
}
