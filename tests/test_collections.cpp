// Collections: a level of the common format as the game's board (blocks
// and the ball on targets), the names of results and pasted files, the
// folder's listing, and the results kept apart from wyniki.txt.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

static PlayedCollection collection_of(const std::string &text,
                                      const std::string &path = "")
{
    PlayedCollection played;
    keep_playable_levels(read_collection(text.data(), text.size()), &played);
    played.path = path;
    played.results_path = path.empty() ? "" : results_file_for(path);
    return played;
}

TEST(Collections, BoardWithBlockAndBallOnTargets)
{
    PlayedCollection played = collection_of("#######\n"
                                            "#+*   #\n"
                                            "#    $#\n"
                                            "#######\n");
    ASSERT_EQ(played.levels.size(), 1u);
    load_board(played.levels[0].board, false);
    int column = game.play.ball_column, row = game.play.ball_row;
    // Seven by four, centred in the sixteen by eleven visible cells.
    EXPECT_EQ(
        board_picture(column - 1, row - 1, 7, 4),
        (std::vector<std::string>{"#######", "#@*   #", "#    $#", "#######"}));
    EXPECT_EQ(terrain_at(column, row), TERRAIN_TARGET);
    EXPECT_EQ(game.target_count, 2);
    EXPECT_EQ(count_blocks_on_targets(), 1);
    EXPECT_EQ(terrain_at(0, 5), TERRAIN_GROUND);     // outside the walls
    EXPECT_EQ(terrain_at(5, 0), TERRAIN_BAR_GROUND); // under the bar

    reset_move_state();
    clear_history();
    auto walk = [](int direction) {
        release_all_keys();
        hold_arrow(direction);
        run_move();
    };
    walk(DIR_RIGHT); // the block off its target
    EXPECT_EQ(count_blocks_on_targets(), 0);
    for (int d : {DIR_DOWN, DIR_RIGHT, DIR_RIGHT, DIR_UP}) walk(d);
    walk(DIR_LEFT); // and back on
    EXPECT_EQ(count_blocks_on_targets(), 1);
    EXPECT_EQ(
        board_picture(column - 1, row - 1, 7, 4),
        (std::vector<std::string>{"#######", "#.*@  #", "#    $#", "#######"}));
    release_all_keys();
}

TEST(Collections, ResultsFileAndPastedFileNames)
{
    struct {
        const char *collection, *results;
    } results[] = {
        {"kolekcje/moje.xsb", "kolekcje/moje.wyniki"},
        {"kolekcje/a.b.sok", "kolekcje/a.b.wyniki"},
        {"kolekcje/bez", "kolekcje/bez.wyniki"},
        {"kolekcje/.ukryty", "kolekcje/.ukryty.wyniki"},
        {"/tmp/x.y/plansze", "/tmp/x.y/plansze.wyniki"},
        {"stare.wyniki", "stare.wyniki.wyniki"}, // never itself
    };
    for (const auto &c : results)
        EXPECT_EQ(results_file_for(c.collection), c.results) << c.collection;

    struct {
        const char *title, *name;
    } names[] = {
        {"Wklejona próba", "Wklejona-proba"},
        {"  Łódź / Kraków!! ", "Lodz-Krakow"},
        {"../../etc/passwd", "etc-passwd"},
        {"zestaw_1 (2024)", "zestaw_1-2024"},
        {"", ""},
        {"*** ?? ***", ""},
        {"\xff\xfe", ""},
        {"bardzo długi tytuł kolekcji, który nie zmieści się w nazwie pliku",
         "bardzo-dlugi-tytul-kolekcji-ktory-nie-zmiesci-si"},
    };
    for (const auto &c : names)
        EXPECT_EQ(name_for_collection_file(c.title), c.name) << c.title;
}

TEST(Collections, FolderListsCollectionFilesOnly)
{
    ScratchFolder folder;
    EXPECT_TRUE(list_collection_files().empty()); // no folder at all
    mkdir("kolekcje", 0755);
    mkdir("kolekcje/podfolder.xsb", 0755);
    for (const char *name : {"b.xsb", "a.sok", "a.wyniki", ".ukryty.xsb",
                             "b.wyniki.new", "plansze"})
        write_file(std::string("kolekcje/") + name, "#");
    EXPECT_EQ(list_collection_files(),
              (std::vector<std::string>{"kolekcje/a.sok", "kolekcje/b.xsb",
                                        "kolekcje/plansze"}));
}

// A paste needs no window: the text comes in, a kept file and the
// collection in play come out, or only a note in the bar. The same bytes
// again open the file they were kept in; the bar names the file either
// way.
TEST(Collections, PasteKeepsAFileAndPlaysItOrSaysWhyNot)
{
    ScratchFolder folder;
    const std::string level = "Title: Łąka\n#####\n#@$.#\n#####\n";
    struct {
        std::string text;
        bool plays;
        const char *path; // the file kept, or none
        const char *note; // what the bar says, in part
    } cases[] = {
        {"to nie jest plansza\n", false, nullptr, "nie zawiera planszy"},
        {level, true, "kolekcje/Laka.xsb", ""},
        {level, true, "kolekcje/Laka.xsb", ""},
        {level + "\n", true, "kolekcje/Laka-2.xsb", ""},
        {"#####\n#@$.#\n#####\n", true, "kolekcje/schowek-1.xsb", ""},
        // A byte-order mark before the level, as some editors copy it.
        {"\xEF\xBB\xBF#####\n#@$.#\n#####\n", true, "kolekcje/schowek-2.xsb",
         ""},
        // A level that is there but is left out says why.
        {"; Szeroka\n65#\n#@$.61-#\n65#\n", false, nullptr,
         "1 ze schowka: is wider than 64 cells, larger than the 64x64 a level "
         "may be"},
        {"####\n#@ #\n####\n", false, nullptr, "ze schowka: has no block"},
    };
    for (const auto &c : cases) {
        game.bar_message.clear();
        EXPECT_EQ(paste_collection(c.text), c.plays) << c.text;
        const char *bar = standing_bar_message();
        ASSERT_NE(bar, nullptr) << c.text;
        if (!c.plays) {
            EXPECT_NE(game.bar_message.find(c.note), std::string::npos)
                << game.bar_message;
        }
        if (!c.path) continue;
        EXPECT_EQ(bar, "Kolekcja w pliku " + file_name_of(c.path));
        EXPECT_EQ(read_file(c.path), c.text);
        EXPECT_EQ(game.collection.path, c.path);
        EXPECT_EQ(game.collection.results_path, results_file_for(c.path));
        EXPECT_EQ(game.level_count, 1);
    }
    EXPECT_EQ(list_collection_files().size(), 4u);
    play_own_levels();
}

// Every level up to 64 by 64 plays, on the game's own board when it fits
// the screen there and fitted on a board of its own size otherwise; the
// others are named in the file's order with their reasons.
TEST(Collections, LevelsOfEverySizePlayAndTheRestAreNamed)
{
    std::string wide = "#" + std::string(40, ' ') + "#\n";
    std::string text = "; Mała\n#####\n#@$.#\n#####\n\n"
                       "; Duża\n42#\n#@$." +
                       std::string(37, ' ') + "#\n" + wide +
                       "42#\n\n"
                       "; Bez kulki\n#####\n# $.#\n#####\n\n"
                       "; Za szeroka\n65#\n#@$.61-#\n65#\n\n"
                       "17#\n#@$.12-#\n17#\n";
    PlayedCollection played = collection_of(text);
    ASSERT_EQ(played.levels.size(), 3u);
    struct {
        int columns, rows;
        bool fitted;
    } boards[] = {{18, 13, false}, {42, 4, true}, {18, 13, true}};
    for (size_t k = 0; k < 3; k++) {
        const CollectionLevel &level = played.levels[k];
        load_board(level.board, !level.playable);
        EXPECT_EQ(game.play.columns, boards[k].columns) << k;
        EXPECT_EQ(game.play.rows, boards[k].rows) << k;
        EXPECT_EQ(game.play.fitted, boards[k].fitted) << k;
        EXPECT_EQ(game.board_view.fitted, boards[k].fitted) << k;
        EXPECT_EQ(game.target_count, 1) << k;
    }
    // The wide one plays: three steps right, the last two of them pushes.
    load_board(played.levels[1].board, true);
    EXPECT_EQ(game.board_view.cell, 24); // 1020 / 42
    reset_move_state();
    clear_history();
    release_all_keys();
    hold_arrow(DIR_RIGHT);
    run_move();
    EXPECT_EQ(count_blocks_on_targets(), 1);
    EXPECT_EQ(game.play.ball_column, 2);
    EXPECT_EQ(board_in_play().columns, 42);
    release_all_keys();

    ASSERT_EQ(played.left_out.size(), 2u);
    EXPECT_EQ(describe_left_out_level(played.left_out[0]),
              "level 3 (Bez kulki) left out: it has no ball");
    EXPECT_EQ(describe_left_out_level(played.left_out[1]),
              "level 4 (Za szeroka) left out: it is wider than 64 cells, "
              "larger than the 64x64 a level may be");
}

// Standard error names a few left-out levels, one line each, and counts
// the rest in one more: a file of thousands of broken levels is not
// thousands of lines.
TEST(Collections, LeftOutLevelsTakeAFewLinesOfStandardError)
{
    struct {
        int left_out;
        int lines;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 6}, {2000, 6}};
    for (const auto &c : cases) {
        std::string text = "#####\n#@$.#\n#####\n\n";
        for (int k = 0; k < c.left_out; k++) text += "#####\n#@$$#\n#####\n\n";
        PlayedCollection played = collection_of(text);
        testing::internal::CaptureStderr();
        report_left_out_levels("duza.xsb", played);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.lines) << said;
        if (c.left_out == 0) continue;
        EXPECT_EQ(said.rfind("doduveza: duza.xsb: level 2 left out: it has 2 "
                             "blocks and 0 targets\n",
                             0),
                  0u)
            << said;
        if (c.left_out > 5) {
            EXPECT_NE(said.find(std::to_string(c.left_out - 5) +
                                " more levels left out"),
                      std::string::npos)
                << said;
        }
    }
}

TEST(Collections, OpenSaysWhyAFileCannotBePlayed)
{
    ScratchFolder folder;
    write_file("dobra.xsb", "Title: Dobra\n#####\n#@$.#\n#####\n");
    write_file("tekst.xsb", "to nie jest plansza\n");
    write_file("otwarta.xsb", "#####\n#@$. \n#####\n");
    mkdir("folder.xsb", 0755);
    struct {
        const char *path;
        bool opens;
    } cases[] = {
        {"dobra.xsb", true},    {"brak.xsb", false},   {"tekst.xsb", false},
        {"otwarta.xsb", false}, {"folder.xsb", false},
    };
    for (const auto &c : cases) {
        PlayedCollection played;
        std::string why;
        EXPECT_EQ(open_collection(c.path, &played, &why), c.opens) << c.path;
        EXPECT_EQ(why.empty(), c.opens) << c.path << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.path;
    }
    PlayedCollection played;
    std::string why;
    ASSERT_TRUE(open_collection("dobra.xsb", &played, &why));
    EXPECT_EQ(played.title, "Dobra");
    EXPECT_EQ(played.results_path, "dobra.wyniki");
}

// The collection's file takes its results by the rules of wyniki.txt;
// wyniki.txt and the level fields of dane.txt stay as they were.
TEST(Collections, ResultsKeptApartFromTheGamesOwn)
{
    struct {
        const char *name;
        const char *before; // nullptr: no file; "/": a folder in its place
        const char *after;  // nullptr: the same as before
    } cases[] = {
        {"none yet", nullptr, "1 3 2 3 2\n"},
        {"a worse line", "1 9 4 9 4\n", "1 3 2 3 2\n"},
        {"a better line", "1 2 1 2 1\n", nullptr},
        {"damage skipped", "x\n2 5 1 5 1\n", "1 3 2 3 2\n2 5 1 5 1\n"},
        {"unreadable", "/", nullptr},
    };
    for (const auto &c : cases) {
        ScratchFolder folder;
        write_file("wyniki.txt", "1 10 2 12 1\n");
        game.unlocked_level = 3;
        if (c.before && std::string(c.before) == "/")
            mkdir("moje.wyniki", 0755);
        else if (c.before)
            write_file("moje.wyniki", c.before);
        play_collection(collection_of(
            "#####\n#@$.#\n#####\n\n#####\n#@$.#\n#####\n", "moje.xsb"));
        game.current_level = 1;
        record_result(1, {3, 2});
        go_to_next_level();
        EXPECT_EQ(game.current_level, 2) << c.name;
        EXPECT_EQ(game.unlocked_level, 3) << c.name;
        EXPECT_EQ(read_file("wyniki.txt"), "1 10 2 12 1\n") << c.name;
        if (c.before && std::string(c.before) == "/")
            EXPECT_FALSE(file_exists("moje.wyniki.new")) << c.name;
        else
            EXPECT_EQ(read_file("moje.wyniki"), c.after ? c.after : c.before)
                << c.name;
        EXPECT_FALSE(file_exists("dane.txt")) << c.name;
        play_own_levels();
    }
    game.unlocked_level = 0;
}

TEST(Collections, SolvedLevelsOfAnotherFileLeaveTheLoadedOnes)
{
    ScratchFolder folder;
    write_file("wyniki.txt", "2 4 1 4 1\n");
    write_file("inne.wyniki", "1 3 1 3 1\n3 3 1 3 1\nśmieci\n");
    play_own_levels();
    EXPECT_EQ(list_solved_levels("inne.wyniki"), (std::vector<int>{1, 3}));
    EXPECT_TRUE(list_solved_levels("brak.wyniki").empty());
    BestResult best;
    EXPECT_TRUE(find_best_result(2, &best));
    EXPECT_FALSE(find_best_result(1, &best));
}

// a.xsb and a.sok once shared a.wyniki, so solving a level of one marked
// it solved in the other. Each now keeps its own file, starting from what
// the shared one held; a file alone keeps the shared name.
TEST(Collections, FilesOfOneNameKeepResultsApart)
{
    ScratchFolder folder;
    const char *level = "#####\n#@$.#\n#####\n\n#####\n#@$.#\n#####\n";
    write_file("a.xsb", level);
    write_file("a.sok", level);
    write_file("b.xsb", level);
    write_file("a.wyniki", "1 1 1 1 1\n");
    PlayedCollection xsb, sok, alone;
    std::string why;
    ASSERT_TRUE(open_collection("a.xsb", &xsb, &why));
    ASSERT_TRUE(open_collection("a.sok", &sok, &why));
    ASSERT_TRUE(open_collection("b.xsb", &alone, &why));
    EXPECT_EQ(xsb.results_path, "a.xsb.wyniki");
    EXPECT_EQ(sok.results_path, "a.sok.wyniki");
    EXPECT_EQ(alone.results_path, "b.wyniki");
    EXPECT_EQ(list_solved_levels("a.xsb.wyniki"), (std::vector<int>{1}));
    play_collection(sok);
    record_result(2, {1, 1});
    EXPECT_EQ(list_solved_levels("a.sok.wyniki"), (std::vector<int>{1, 2}));
    EXPECT_EQ(list_solved_levels("a.xsb.wyniki"), (std::vector<int>{1}));
    play_own_levels();
}
