// The files kept between runs: a file that is missing, one that is there
// but cannot be read, and one that is read are told apart; an unreadable
// dane.txt or okno.txt is named on standard error, the game goes on from
// the defaults, and no save of the run replaces it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link to itself: there, but no open gets through it, for root too.
void make_link_loop(const char *name)
{
    ASSERT_EQ(symlink(name, name), 0) << name;
}

bool is_link(const char *name)
{
    struct stat st;
    return lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
}

// What later tests expect: both files as after a first start.
void forget_unreadable_files()
{
    ScratchFolder folder;
    load_progress();
    load_window_settings();
}

} // namespace

TEST(KeptFiles, ReadSmallFileTellsMissingUnreadableAndRead)
{
    ScratchFolder folder;
    write_file("plain", "0123456789");
    make_link_loop("loop");
    ASSERT_EQ(mkdir("folder", 0755), 0);
    struct Case {
        const char *name;
        size_t limit;
        FileState state;
        const char *bytes;
    } cases[] = {
        {"plain", 100, FILE_READ, "0123456789"},
        {"plain", 4, FILE_READ, "0123"},
        {"absent", 100, FILE_MISSING, ""},
        {"loop", 100, FILE_UNREADABLE, ""},
        {"folder", 100, FILE_UNREADABLE, ""},
    };
    for (const Case &c : cases) {
        std::string bytes = "left over";
        FileRead read = read_small_file(c.name, c.limit, &bytes);
        EXPECT_EQ(read.state, c.state) << c.name;
        EXPECT_EQ(read.state == FILE_READ, read.error == 0) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

TEST(KeptFiles, UnreadableProgressAndSettingsAreNamedAndNeverSavedOver)
{
    {
        ScratchFolder folder;
        make_link_loop("dane.txt");
        make_link_loop("okno.txt");
        game.unlocked_level = 7;
        testing::internal::CaptureStderr();
        load_progress();
        load_window_settings();
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("doduveza: cannot read dane.txt ("), std::string::npos) << errors;
        EXPECT_NE(errors.find("doduveza: cannot read okno.txt ("), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
        EXPECT_EQ(format_progress_record(), "0.002 2 0 1") << "the first-start values";
        EXPECT_EQ(game.window.width, WINDOW_WIDTH);

        game.unlocked_level = 3;
        write_progress();
        game.window.width = 1500;
        testing::internal::CaptureStdout();
        save_window_settings();
        save_progress();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "0.002 2 0 3\n")
            << "the record line still ends the game";
        for (const char *name : {"dane.txt", "okno.txt"}) {
            EXPECT_TRUE(is_link(name)) << name << " replaced";
            EXPECT_FALSE(file_exists(std::string(name) + ".new")) << name;
        }
        EXPECT_FALSE(file_exists("xh.txt"));
        game.window = WindowSettings();
    }
    forget_unreadable_files();
}
