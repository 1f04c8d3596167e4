// Shared fixtures: a board drawn in text, held keys, a scratch folder.
#ifndef DODUVEZA_TEST_SUPPORT_H
#define DODUVEZA_TEST_SUPPORT_H

#include "shell/game.h"

#include <string>
#include <vector>

// '#' wall, ' ' floor, '.' target, '$' block, '*' block on a target,
// '@' the ball, '-' open ground (terrain 0). Row 0 of the picture lands
// on board row `top`, column 0 on board column `left`; the rest of the
// board is ground.
void set_board(const std::vector<std::string> &rows, int left = 1, int top = 1);
std::vector<std::string> board_picture(int left, int top, int width,
                                       int height);

// One mapy.txt record in the layout the game ships, from rows of digits
// (game codes); missing cells are 0.
std::string make_record(const std::vector<std::string> &rows);

// The history as letters, one a move: P right, L left, G up, D down; the
// pushes the same letter for a push, else "-".
std::string move_history();
std::string push_history();

void release_all_keys();        // keys and the mouse's buttons
void hold_arrow(int direction); // by direction code

// Runs main-loop iterations (run_frame without drawing) until the ball is at
// rest again (or the move is refused); returns the iterations taken.
int run_move();
void reset_move_state();

// Makes and enters a fresh folder; leaves it (and removes it) on scope end.
struct ScratchFolder {
    std::string path;
    std::string previous;
    ScratchFolder();
    ~ScratchFolder();
};

std::string read_file(const std::string &name);
void write_file(const std::string &name, const std::string &bytes);
bool file_exists(const std::string &name);

#endif
