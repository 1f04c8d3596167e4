// Reading one number of a mapy.txt record. The game and the level toolkit
// both use this, so a level the toolkit accepts reads the same in the game.
#pragma once

#include <climits>
#include <cstddef>

inline bool is_level_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
           c == '\f';
}

// Reads the next whitespace-separated integer at *pos: optional sign, then
// digits, within 32 bits. On failure *pos is left where the bad token
// starts, so every later read fails as well.
inline bool read_level_number(const char *bytes, size_t size, size_t *pos,
                              int *value)
{
    size_t p = *pos;
    while (p < size && is_level_space(bytes[p])) p++;
    bool negative = false;
    if (p < size && (bytes[p] == '+' || bytes[p] == '-')) {
        negative = bytes[p] == '-';
        p++;
    }
    if (p >= size || bytes[p] < '0' || bytes[p] > '9') return false;
    long long n = 0;
    while (p < size && bytes[p] >= '0' && bytes[p] <= '9') {
        n = n * 10 + (bytes[p] - '0');
        if (n > (long long)INT_MAX + 1) return false;
        p++;
    }
    if (negative) n = -n;
    if (n > INT_MAX || n < INT_MIN) return false;
    *value = (int)n;
    *pos = p;
    return true;
}
