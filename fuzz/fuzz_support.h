// Shared pieces of the fuzz targets: a failing check that libFuzzer
// reports as a crash, a private working folder and small board counts.
#ifndef DODUVEZA_FUZZ_SUPPORT_H
#define DODUVEZA_FUZZ_SUPPORT_H

#include "shell/game.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

[[noreturn]] void fuzz_fail(const char *file, int line, const char *what);
#define FUZZ_CHECK(cond)                                                       \
    do {                                                                       \
        if (!(cond)) fuzz_fail(__FILE__, __LINE__, #cond);                     \
    } while (0)

// Makes a fresh folder in /dev/shm (or /tmp) and works in it, so the file
// readers can be driven through the real files without touching the repository.
void enter_scratch_folder();
bool write_bytes(const char *name, const std::string &bytes);

int count_blocks();

// The board as a load leaves it, compared cell for cell.
struct BoardSnapshot {
    int columns, rows;
    std::vector<int> terrain;
    std::vector<int> objects;
    int ball_column, ball_row, target_count;
};
BoardSnapshot snapshot();
bool same_board(const BoardSnapshot &a, const BoardSnapshot &b);

// Reads the input front to back; past its end every read gives 0.
struct ByteReader {
    const uint8_t *data;
    size_t size;
    size_t pos = 0;
    uint8_t byte()
    {
        return pos < size ? data[pos++] : 0;
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++) v = v << 8 | byte();
        return v;
    }
    bool empty() const
    {
        return pos >= size;
    }
    std::string rest() const
    {
        return pos < size ? std::string((const char *)data + pos, size - pos)
                          : std::string();
    }
};

#endif
