/*
 * Supports the fuzz targets: a failed check reports where it failed and aborts so libFuzzer
 * records a crash, a private temporary folder becomes the working directory, and counts and
 * snapshots read the shared game state. write_bytes takes a name relative to the working
 * directory, so its files land in the scratch folder once enter_scratch_folder has run.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// The rules call these; the sound files and the mixer are not fuzzed.
void play_push_sound() {}
void play_blocked_sound() {}

void fuzz_fail(const char *file, int line, const char *what)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

// In memory where the system has /dev/shm: the file paths run thousands
// of times a second.
static char scratch_folder[] = "/dev/shm/doduveza-fuzz-XXXXXX";

static void leave_scratch_folder()
{
    for (const char *name :
         {"mapy.txt", "dane.txt", "dane.txt.new", "xh.txt", "rozwiazania.txt",
          "rozwiazania.txt.new", "pozycje.txt", "pozycje.txt.new"})
        std::remove(name);
    // Leaving the folder first lets rmdir remove it, which succeeds only once every file above is
    // gone.
    if (chdir("/") == 0) rmdir(scratch_folder);
}

void enter_scratch_folder()
{
    if (!mkdtemp(scratch_folder)) {
        // Falls back to /tmp when no folder can be made in /dev/shm.
        std::strcpy(scratch_folder, "/tmp/doduveza-fuzz-XXXXXX");
        if (!mkdtemp(scratch_folder)) scratch_folder[0] = 0;
    }
    if (!scratch_folder[0] || chdir(scratch_folder) != 0) {
        std::perror("scratch folder");
        std::exit(1);
    }
    // Cleanup runs at a normal exit, but not after fuzz_fail's abort.
    std::atexit(leave_scratch_folder);
}

bool write_bytes(const char *name, const std::string &bytes)
{
    FILE *f = std::fopen(name, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is checked too, since buffered bytes can fail only when flushed.
    return std::fclose(f) == 0 && ok;
}

int count_blocks()
{
    int n = 0;
    for (int o : game.play.objects) n += o == OBJECT_BLOCK;
    return n;
}

BoardSnapshot snapshot()
{
    const PlayState &play = game.play;
    return {play.columns,     play.rows,     play.terrain,     play.objects,
            play.ball_column, play.ball_row, game.target_count};
}

bool same_board(const BoardSnapshot &a, const BoardSnapshot &b)
{
    return a.columns == b.columns && a.rows == b.rows &&
           a.terrain == b.terrain && a.objects == b.objects &&
           a.ball_column == b.ball_column && a.ball_row == b.ball_row &&
           a.target_count == b.target_count;
}
