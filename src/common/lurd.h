// Moves in the LURD notation players share solutions in, for the game and
// the level tools alike: the reader of a pasted or kept text (its grammar
// stands at the top of lurd.cpp), the finder of the moves in a longer
// paste, and a replay of moves on a board that need not end solved.
#ifndef DODUVEZA_LURD_H
#define DODUVEZA_LURD_H

#include "solve.h"

#include <cstddef>
#include <string>
#include <vector>

// The most moves one text gives, counts expanded; far beyond any solution
// a player makes, small enough to hold in memory at once.
constexpr size_t LURD_MOVE_LIMIT = 1000000;
// The most bytes a text may have: a million moves with a line break
// every few letters and some blanks.
constexpr size_t LURD_TEXT_LIMIT = 4 << 20;
// How deep groups may stand inside groups.
constexpr int LURD_GROUP_DEPTH = 8;

// The moves of `text`, plain (counts and groups expanded, blanks gone),
// or false with *why (one line, English) when the text is no LURD.
bool read_lurd(const std::string &text, std::string *moves, std::string *why);

struct LurdInText {
    // Each run of consecutive lines that are moves alone, in the text's
    // order, its lines joined by LF: the input of read_lurd.
    std::vector<std::string> runs;
    // Nothing but those lines and blank ones in the text: a paste of moves
    // rather than a level with its solution below it.
    bool moves_only = false;
};

// The lines of a paste made only of LURD letters, counts, groups and
// blanks (with one letter at least), so that a level and the solution
// pasted under it can be told apart from a paste of moves alone.
LurdInText find_lurd_in_text(const std::string &text);

// Plays plain moves from the board's start; true when every one is legal
// (a lower-case letter steps onto free floor, an upper-case one pushes a
// block onto free floor beyond it), with *end the board after the last.
// *pushes counts the pushes.
bool replay_moves(const Board &board, const std::string &moves, Board *end,
                  int *pushes);
// Every block on a target and every target under a block.
bool board_solved(const Board &board);

#endif
