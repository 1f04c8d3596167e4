// Progress file: the scrambled bytes, damaged records, and saves that
// must never lose what was saved before.
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void set_progress(float delay, int speed, int muted, int level)
{
    game.step_delay = delay;
    game.speed_level = speed;
    game.muted = muted;
    game.unlocked_level = level;
}

void zero_progress() { set_progress(0.0f, 0, 0, 0); }

std::string save_and_capture_stdout()
{
    testing::internal::CaptureStdout();
    save_progress();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(Progress, ScrambleAddsTheBytePosition)
{
    EXPECT_EQ(scramble_progress("abc"), "ace");
    EXPECT_EQ(scramble_progress("0.003 1 0 7").substr(0, 4), "0/23");
    std::string all;
    for (int i = 0; i < 600; i++) all += (char)(i * 7);
    EXPECT_EQ(unscramble_progress(scramble_progress(all)), all) << "wraps both ways";
}

TEST(Progress, SaveWritesExactBytesAndEchoesTheRecord)
{
    ScratchFolder folder;
    set_progress(0.003f, 1, 0, 7);
    EXPECT_EQ(save_and_capture_stdout(), "0.003 1 0 7\n");
    EXPECT_EQ(read_file("dane.txt"), scramble_progress("0.003 1 0 7"));
    EXPECT_EQ(read_file("dane.txt").size(), 11u) << "no line end";
    EXPECT_FALSE(file_exists("xh.txt"));
    EXPECT_FALSE(file_exists("dane.txt.new"));
}

TEST(Progress, EverySpeedSurvivesSaveAndLoad)
{
    ScratchFolder folder;
    for (int speed = 1; speed <= SPEED_LEVELS; speed++) {
        set_progress(SPEED_DELAYS[speed - 1], speed, speed % 2, 10 + speed);
        save_and_capture_stdout();
        zero_progress();
        load_progress();
        EXPECT_EQ(game.step_delay, SPEED_DELAYS[speed - 1]);
        EXPECT_EQ(game.speed_level, speed);
        EXPECT_EQ(game.muted, speed % 2);
        EXPECT_EQ(game.unlocked_level, 10 + speed);
        EXPECT_FALSE(file_exists("xh.txt"));
    }
    set_progress(0.0005f, 4, 0, 1);
    EXPECT_EQ(save_and_capture_stdout(), "0.0005 4 0 1\n");
    set_progress(0.00001f, 0, 0, 1);
    EXPECT_EQ(save_and_capture_stdout(), "1e-05 0 0 1\n");
}

// A hand-edited delay with more digits is saved to six significant digits
// and read back as the nearest float to that; nothing else changes.
TEST(Progress, LongDelayIsSavedToSixDigits)
{
    ScratchFolder folder;
    struct { float delay; const char *record; } cases[] = {
        {0.0012345678f, "0.00123457 2 0 3\n"},
        {3.4028235e38f, "3.40282e+38 2 0 3\n"},
        {1e-45f, "1.4013e-45 2 0 3\n"},
    };
    for (auto &c : cases) {
        set_progress(c.delay, 2, 0, 3);
        EXPECT_EQ(save_and_capture_stdout(), c.record);
        zero_progress();
        load_progress();
        EXPECT_NEAR(game.step_delay, c.delay, std::fabs(c.delay) * 1e-5f);
        EXPECT_EQ(game.unlocked_level, 3);
    }
}

TEST(Progress, DamagedRecordsKeepEarlierValuesFromTheFirstBadField)
{
    struct Case {
        std::string plain;
        float delay;
        int speed, muted, level;
    } cases[] = {
        {"0.003 1 0 7", 0.003f, 1, 0, 7},
        {"0.003x 1 0 7", 0.003f, -1, -1, -1},
        {"0.002 3", 0.002f, 3, -1, -1},
        {"", -1.0f, -1, -1, -1},
        {"  \t0.001\n2 1 9", 0.001f, 2, 1, 9},       // whitespace is skipped
        {"0.001 7 5 -3", 0.001f, 7, 5, -3},          // out of range, as it stands
        {"0.001 2 0 99999999999", 0.001f, 2, 0, -1}, // too large for 32 bits
        {"1e999 2 0 4", -1.0f, -1, -1, -1},
        {"nan 2 0 4", -1.0f, -1, -1, -1},
        {"2e-3 2 0 4", 0.002f, 2, 0, 4},
        {".5e 2 0 4", 0.5f, -1, -1, -1},             // "e" ends the number
    };
    for (const Case &c : cases) {
        set_progress(-1.0f, -1, -1, -1);
        read_progress_record(c.plain);
        EXPECT_EQ(game.step_delay, c.delay) << c.plain;
        EXPECT_EQ(game.speed_level, c.speed) << c.plain;
        EXPECT_EQ(game.muted, c.muted) << c.plain;
        EXPECT_EQ(game.unlocked_level, c.level) << c.plain;
    }
}

TEST(Progress, OnlyTheFirstLineCountsAndTheNextSaveReplacesAll)
{
    ScratchFolder folder;
    write_file("dane.txt", scramble_progress("0.001 3 1 12") + "\nrubbish\n");
    zero_progress();
    load_progress();
    EXPECT_EQ(game.unlocked_level, 12);
    EXPECT_EQ(game.speed_level, 3);
    save_and_capture_stdout();
    EXPECT_EQ(read_file("dane.txt"), scramble_progress("0.001 3 1 12"));
}

TEST(Progress, MissingFileIsAFirstStartButAnEmptyOneIsReadAsItIs)
{
    ScratchFolder folder;
    zero_progress();
    load_progress();
    EXPECT_EQ(game.unlocked_level, 1);
    EXPECT_EQ(game.speed_level, 2);
    EXPECT_EQ(game.step_delay, 0.002f);
    EXPECT_EQ(game.muted, 0);

    write_file("dane.txt", "");
    zero_progress();
    load_progress();
    EXPECT_EQ(game.unlocked_level, 0);
    EXPECT_EQ(game.speed_level, 0);
    EXPECT_FALSE(file_exists("xh.txt"));
}

TEST(Progress, StaleTemporaryCopyIsOverwrittenAndRemoved)
{
    ScratchFolder folder;
    write_file("xh.txt", "0.003 4 1 50");
    write_file("dane.txt", scramble_progress("0.002 2 0 5"));
    zero_progress();
    load_progress();
    EXPECT_EQ(game.unlocked_level, 5);
    EXPECT_FALSE(file_exists("xh.txt"));
}

// Regression: a temporary copy that cannot be made must neither lose the
// load nor empty dane.txt at the save.
TEST(Progress, UnwritableTemporaryCopyLosesNothing)
{
    ScratchFolder folder;
    write_file("dane.txt", scramble_progress("0.001 3 0 9"));
    ASSERT_EQ(mkdir("xh.txt", 0755), 0);
    ASSERT_EQ(mkdir("xh.txt/blocker", 0755), 0);   // not removable as a file
    zero_progress();
    load_progress();
    EXPECT_EQ(game.unlocked_level, 9);
    game.unlocked_level = 10;
    EXPECT_EQ(save_and_capture_stdout(), "0.001 3 0 10\n");
    EXPECT_EQ(read_file("dane.txt"), scramble_progress("0.001 3 0 10"));
}

// Regression: without a plain copy the record was read in memory past a
// line end that unscrambling produced, unlike a load through the copy.
TEST(Progress, LineEndInsideTheRecordEndsItWithOrWithoutTheCopy)
{
    ScratchFolder folder;
    write_file("dane.txt", scramble_progress("0.001 3 0\n9"));
    for (bool copy_blocked : {false, true}) {
        if (copy_blocked) {
            ASSERT_EQ(mkdir("xh.txt", 0755), 0);
            ASSERT_EQ(mkdir("xh.txt/blocker", 0755), 0);
        }
        set_progress(-1.0f, -1, -1, -1);
        load_progress();
        EXPECT_EQ(game.muted, 0) << copy_blocked;
        EXPECT_EQ(game.unlocked_level, -1) << copy_blocked;
    }
}

TEST(Progress, SaveThatCannotWriteLeavesOldFile)
{
    ScratchFolder folder;
    write_file("dane.txt", scramble_progress("0.001 3 0 9"));
    ASSERT_EQ(mkdir("dane.txt.new", 0755), 0);     // the new copy cannot be made
    ASSERT_EQ(mkdir("dane.txt.new/blocker", 0755), 0);
    set_progress(0.002f, 2, 0, 30);
    save_and_capture_stdout();
    EXPECT_EQ(read_file("dane.txt"), scramble_progress("0.001 3 0 9"));
}

// Kill the save at random moments: dane.txt must always hold the old
// record or the new one, never an empty or partial file.
TEST(Progress, InterruptedSavesLeaveOldOrNewRecord)
{
    ScratchFolder folder;
    const std::string old_stored = scramble_progress("0.003 1 0 7");
    const std::string new_stored = scramble_progress("0.0005 4 1 23");
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    const int trials = 200;
    int completed = 0;
    for (int t = 0; t < trials; t++) {
        write_file("dane.txt", old_stored);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!freopen("/dev/null", "w", stdout)) _exit(2);
            set_progress(0.0005f, 4, 1, 23);
            save_progress();
            _exit(0);
        }
        usleep(delay_us(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            completed++;
            EXPECT_FALSE(file_exists("xh.txt")) << "trial " << t;
        }
        std::string now = read_file("dane.txt");
        ASSERT_TRUE(now == old_stored || now == new_stored)
            << "trial " << t << ": dane.txt holds " << now.size() << " bytes";
        std::remove("xh.txt");
        std::remove("dane.txt.new");
    }
    std::printf("interrupted saves: %d trials, %d ran to the end\n", trials, completed);
}

// Standard output a pipe whose reader is gone: writing the record line
// raises SIGPIPE, which by default ends the process. The record must be
// in dane.txt by then.
TEST(Progress, SaveIsStoredBeforeTheRecordLineIsWritten)
{
    ScratchFolder folder;
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int ends[2];
        if (pipe(ends) != 0) _exit(2);
        close(ends[0]);
        if (dup2(ends[1], STDOUT_FILENO) < 0) _exit(2);
        std::signal(SIGPIPE, SIG_DFL);
        set_progress(0.001f, 3, 1, 9);
        save_progress();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
        << "the line went to a closed pipe";
    EXPECT_EQ(read_file("dane.txt"), scramble_progress("0.001 3 1 9"));
    EXPECT_FALSE(file_exists("xh.txt"));
}
