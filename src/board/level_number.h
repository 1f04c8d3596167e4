// Reading the whole numbers of the game's files: one number of a mapy.txt
// record (the game and the level toolkit both use this, so a level the
// toolkit accepts reads the same in the game), and the bare digits of
// wyniki.txt and okno.txt.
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

// Reads the digits at *pos, no sign and no spaces, as a whole number of
// at most `most_digits` digits (9 at most, so it fits an int). False when
// no digit stands there or there are too many; *pos ends past the digits.
inline bool read_digits(const char *bytes, size_t size, size_t *pos,
                        int most_digits, int *value)
{
    size_t p = *pos;
    int digits = 0, n = 0;
    while (p < size && bytes[p] >= '0' && bytes[p] <= '9') {
        if (++digits > most_digits) return false;
        n = n * 10 + (bytes[p++] - '0');
    }
    if (digits == 0) return false;
    *value = n;
    *pos = p;
    return true;
}
