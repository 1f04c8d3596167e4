// Kept solutions and positions: the lines their files take, which
// solution a level keeps, the files beside each results file, their
// limits, and moves dropped once they no longer fit their level.
#include "common/lurd.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The results file in use is shared by the whole program; every case
// here gives it back as it found it.
class KeptMoves : public testing::Test {
  protected:
    std::string results_before = results_file_in_use();
    void use_files_beside(const std::string &results_name)
    {
        use_results_file(results_name);
        load_solutions();
        load_positions();
    }
    ~KeptMoves() override
    {
        use_files_beside(results_before);
    }
};

// The ball, a block and its target on one row; floor below.
const char CORRIDOR[] = "#######\n"
                        "#@$ . #\n"
                        "#     #\n"
                        "#######\n";

Board corridor()
{
    Collection collection = read_collection(CORRIDOR, sizeof CORRIDOR - 1);
    return collection.levels.at(0).board;
}

TEST_F(KeptMoves, LinesAreTakenWholeOrSkipped)
{
    const std::string most(KEPT_MOVES_MOST, 'r');
    struct Case {
        std::string bytes;
        std::string solutions; // as format_solutions writes them
        std::string positions; // as format_positions writes them
    } cases[] = {
        {"3 rrdLLuR", "3 rrdLLuR\n", "3 rrdLLuR\n"},
        {"3 rrdLLuR\r\n", "3 rrdLLuR\n", "3 rrdLLuR\n"},
        {"  3\t 2r2(Ul) \n", "3 rrUlUl\n", "3 rrUlUl\n"},
        {"3+ lu\n", "", "3+ lu\n"},
        {"3+ lu\n3 rr\n", "3 rr\n", "3 rr\n3+ lu\n"},
        {"3 rr\n3 uu\n3+ l\n3+ d\n", "3 rr\n", "3 rr\n3+ l\n"},
        {"9 l\n2 r\n", "2 r\n9 l\n", "2 r\n9 l\n"},
        {"999999999 r", "999999999 r\n", "999999999 r\n"},
        {"1 " + most, "1 " + most + "\n", "1 " + most + "\n"},
        {"1 " + most + "r", "", ""},
        {"1 99999r", "", ""},
        {"1 r" + std::string(KEPT_MOVES_LINE_LIMIT - 3, ' '), "1 r\n", "1 r\n"},
        {"1 r" + std::string(KEPT_MOVES_LINE_LIMIT - 2, ' '), "", ""},
        {"1234567890 r", "", ""},
        {"0 r", "", ""},
        {"-3 r", "", ""},
        {"+3 r", "", ""},
        {"3rr", "", ""},
        {"3 +lu", "", ""},
        {"3++ lu", "", ""},
        {"3+lu", "", ""},
        {"3 ", "", ""},
        {"3+ \n", "", ""},
        {"3 rx", "", ""},
        {"3 0r", "", ""},
        {"broken\n\xff\xfe\n4 l\n\n", "4 l\n", "4 l\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 40));
        read_solutions_from_memory(c.bytes);
        EXPECT_EQ(format_solutions(), c.solutions);
        read_positions_from_memory(c.bytes);
        EXPECT_EQ(format_positions(), c.positions);
    }
}

// The level keeps rrRR (4 moves, 2 pushes) for the fewest moves and
// rrrrrR (6 moves, 1 push) for the fewest pushes.
TEST_F(KeptMoves, ASolutionIsKeptWhenItBeatsEitherLine)
{
    use_files_beside(""); // memory only: nothing is written
    const char KEPT[] = "3 rrRR\n3 rrrrrR\n";
    struct Case {
        int level;
        const char *lurd;
        bool kept;
        const char *lines;
    } cases[] = {
        {3, "rrRR", false, KEPT},
        {3, "llRR", false, KEPT},    // a tie both ways
        {3, "rRRR", false, KEPT},    // as few moves, more pushes
        {3, "rrrrrrR", false, KEPT}, // as few pushes, more moves
        {3, "rRR", true, "3 rRR\n3 rrrrrR\n"},
        {3, "rrrrR", true, "3 rrRR\n3 rrrrR\n"},
        {3, "rrrrrrrr", true, "3 rrRR\n3 rrrrrrrr\n"},
        {3, "rrrR", true, "3 rrrR\n"}, // both at once: one line
        {2, "R", true, "2 R\n3 rrRR\n3 rrrrrR\n"},
        {3, "rrRx", false, KEPT},
        {3, "", false, KEPT},
        {3, "3r", false, KEPT}, // plain moves only
        {0, "R", false, KEPT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lurd);
        read_solutions_from_memory(KEPT);
        EXPECT_EQ(note_solution(c.level, c.lurd), c.kept);
        EXPECT_EQ(format_solutions(), c.lines);
    }
    read_solutions_from_memory(KEPT);
    std::string lurd;
    ASSERT_TRUE(find_best_solution(3, false, &lurd));
    EXPECT_EQ(lurd, "rrRR");
    ASSERT_TRUE(find_best_solution(3, true, &lurd));
    EXPECT_EQ(lurd, "rrrrrR");
    EXPECT_FALSE(find_best_solution(4, false, &lurd));
}

TEST_F(KeptMoves, FilesLieBesideTheirResults)
{
    struct Case {
        const char *results, *solutions, *positions;
    } cases[] = {
        {"wyniki.txt", "rozwiazania.txt", "pozycje.txt"},
        {"gra/wyniki.txt", "gra/rozwiazania.txt", "gra/pozycje.txt"},
        {"kolekcje/a.wyniki", "kolekcje/a.rozwiazania", "kolekcje/a.pozycje"},
        {"kolekcje/a.xsb.wyniki", "kolekcje/a.xsb.rozwiazania",
         "kolekcje/a.xsb.pozycje"},
        {"kolekcje/a.wyniki.wyniki", "kolekcje/a.wyniki.rozwiazania",
         "kolekcje/a.wyniki.pozycje"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        use_files_beside(c.results);
        EXPECT_EQ(solutions_file_in_use(), c.solutions);
        EXPECT_EQ(positions_file_in_use(), c.positions);
    }

    // Neither is taken for a collection of its own.
    ScratchFolder folder;
    ASSERT_EQ(mkdir("kolekcje", 0755), 0);
    for (const char *name : {"a.xsb", "a.wyniki", "a.rozwiazania", "a.pozycje"})
        write_file(std::string("kolekcje/") + name, "#\n");
    EXPECT_EQ(list_collection_files(),
              std::vector<std::string>{"kolekcje/a.xsb"});
}

// The file as solutions come: read afresh before each, rewritten with its
// whole lines only, and never in place of wyniki.txt.
TEST_F(KeptMoves, SolutionsFileAcrossSolutions)
{
    ScratchFolder folder;
    use_files_beside("wyniki.txt");
    EXPECT_TRUE(note_solution(1, "rrRR"));
    EXPECT_EQ(read_file("rozwiazania.txt"), "1 rrRR\n");
    EXPECT_FALSE(file_exists("wyniki.txt"));

    write_file("rozwiazania.txt", "1 rrRR\nbroken\n2 2l\n");
    EXPECT_FALSE(note_solution(1, "rrRRll"));
    EXPECT_EQ(read_file("rozwiazania.txt"), "1 rrRR\nbroken\n2 2l\n");
    EXPECT_TRUE(note_solution(1, "rRR"));
    EXPECT_EQ(read_file("rozwiazania.txt"), "1 rRR\n2 ll\n");
    EXPECT_FALSE(file_exists("rozwiazania.txt.new"));

    // A name that is no file is neither read nor replaced.
    ASSERT_EQ(mkdir("pozycje.txt", 0755), 0);
    EXPECT_TRUE(keep_position(1, POSITION_KEPT, "rr"));
    struct stat st;
    ASSERT_EQ(stat("pozycje.txt", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// The file is read up to its limit, a line cut there skipped; one that
// would grow past it is not written, and the solution is kept in memory.
TEST_F(KeptMoves, TheFileLimit)
{
    ScratchFolder folder;
    use_files_beside("wyniki.txt");
    std::string bytes = "1 rr\n";
    while (bytes.size() < KEPT_MOVES_FILE_LIMIT - 10) bytes += "junk\n";
    bytes += "2 " + std::string(20, 'l') + "\n";
    write_file("rozwiazania.txt", bytes);
    load_solutions();
    EXPECT_EQ(format_solutions(), "1 rr\n");

    write_file("rozwiazania.txt", "");
    std::string longest(KEPT_MOVES_MOST, 'u');
    int level = 1;
    for (; (size_t)level * (KEPT_MOVES_MOST + 3) < KEPT_MOVES_FILE_LIMIT;
         level++)
        ASSERT_TRUE(note_solution(level, longest));
    std::string full = read_file("rozwiazania.txt");
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), level - 1);
    EXPECT_TRUE(note_solution(level, longest));
    EXPECT_EQ(read_file("rozwiazania.txt"), full);
    std::string lurd;
    EXPECT_TRUE(find_best_solution(level, false, &lurd));
}

TEST_F(KeptMoves, SolutionsThatNoLongerSolveTheLevelAreDropped)
{
    ScratchFolder folder;
    use_files_beside("wyniki.txt");
    // duduRR solves the corridor; RRRRR runs into the wall, dddd too,
    // and R stops short of the target.
    struct Case {
        const char *name;
        const char *kept;
        const char *left;
    } cases[] = {
        {"both solve", "1 RR\n1 duduRR\n", "1 RR\n1 duduRR\n"},
        {"the fewest moves fail", "1 RRRRR\n1 duduRR\n", "1 duduRR\n"},
        {"the fewest pushes fail", "1 RR\n1 dddd\n", "1 RR\n"},
        {"both fail", "1 RRRRR\n1 dddd\n", ""},
        {"not solved at the end", "1 R\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write_file("rozwiazania.txt", std::string(c.kept) + "2 uu\n");
        testing::internal::CaptureStderr();
        check_kept_solutions(1, corridor());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read_file("rozwiazania.txt"), std::string(c.left) + "2 uu\n");
        if (std::string(c.kept) == c.left)
            EXPECT_EQ(said, "");
        else
            EXPECT_EQ(said, "doduveza: the kept solution of level 1 in "
                            "rozwiazania.txt does not fit the level; it is "
                            "dropped\n");
    }
}

// Kept and forgotten one kind at a time, in a collection's own file.
TEST_F(KeptMoves, PositionsFileKeepsBothKinds)
{
    ScratchFolder folder;
    ASSERT_EQ(mkdir("kolekcje", 0755), 0);
    use_files_beside("kolekcje/a.wyniki");
    const char *file = "kolekcje/a.pozycje";
    EXPECT_TRUE(keep_position(2, POSITION_LEFT, "rr"));
    EXPECT_EQ(read_file(file), "2+ rr\n");
    EXPECT_TRUE(keep_position(2, POSITION_KEPT, "rU"));
    EXPECT_TRUE(keep_position(1, POSITION_LEFT, "l"));
    EXPECT_EQ(read_file(file), "1+ l\n2 rU\n2+ rr\n");
    EXPECT_FALSE(keep_position(2, POSITION_KEPT, "r?"));
    EXPECT_FALSE(keep_position(0, POSITION_KEPT, "r"));

    write_file(file, "2 rU\nbroken\n2+ rr\n");
    EXPECT_TRUE(keep_position(2, POSITION_LEFT, "rr"));
    EXPECT_EQ(read_file(file), "2 rU\nbroken\n2+ rr\n") << "unchanged";
    EXPECT_TRUE(keep_position(2, POSITION_LEFT, ""));
    EXPECT_EQ(read_file(file), "2 rU\n");
    std::string lurd;
    EXPECT_FALSE(find_position(2, POSITION_LEFT, &lurd));
    ASSERT_TRUE(find_position(2, POSITION_KEPT, &lurd));
    EXPECT_EQ(lurd, "rU");
    EXPECT_TRUE(keep_position(2, POSITION_KEPT, ""));
    EXPECT_EQ(read_file(file), "");
}

// A position need not be solved; one whose moves cannot be made goes.
TEST_F(KeptMoves, PositionsThatNoLongerFitTheLevelAreDropped)
{
    ScratchFolder folder;
    use_files_beside("wyniki.txt");
    write_file("pozycje.txt", "1 RRR\n1+ RRRR\n2 u\n");
    testing::internal::CaptureStderr();
    check_kept_positions(1, corridor());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "doduveza: the position left of level 1 in pozycje.txt does "
              "not fit the level; it is dropped\n");
    EXPECT_EQ(read_file("pozycje.txt"), "1 RRR\n2 u\n");

    testing::internal::CaptureStderr();
    check_kept_positions(1, corridor());
    check_kept_positions(3, corridor());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read_file("pozycje.txt"), "1 RRR\n2 u\n");
}

} // namespace
