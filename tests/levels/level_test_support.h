// Helpers shared by the level toolkit tests: levels drawn as xsb text and a
// slow but obviously correct reference solver.
#ifndef DODUVEZA_LEVEL_TEST_SUPPORT_H
#define DODUVEZA_LEVEL_TEST_SUPPORT_H

#include "levels_core.h"

#include <string>

// The level drawn in `xsb` (one level), placed as import places it;
// fails the calling test when it cannot be placed.
LevelCodes level_from_xsb(const std::string &xsb);

// Fewest pushes by plain 0-1 breadth-first search over every ball and
// block position, no pruning at all; -1 when unsolvable.
int reference_fewest_pushes(const Board &board);

#endif
