// The sheet's contract with the game, checked on a written gr.png.
#pragma once

#include <string>

// Reports on stderr whatever the game relies on that the sheet at `path`
// breaks.
bool check_sheet(const std::string &path);
