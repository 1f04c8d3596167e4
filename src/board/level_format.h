// The level format: what a mapy.txt record holds, what its codes mean, how
// the board's cells are numbered and which way each direction goes. The
// game, the shared library, the level toolkit and the tests all include
// this header, so a change of the record size or of a code is an edit here
// alone. Nothing here knows pixels: where a cell is drawn is the game's
// (shell/game.h), so the library never sees the tile sheet.
#pragma once

// The board: 18 columns by 13 rows of cells.
constexpr int BOARD_COLUMNS = 18;
constexpr int BOARD_ROWS = 13;
constexpr int BOARD_CELLS = BOARD_COLUMNS * BOARD_ROWS;

// A record of mapy.txt: BOARD_CELLS single-digit numbers, one text line per
// row (each digit followed by two blanks, then CR LF), padded to the size.
constexpr int LEVEL_RECORD_BYTES = 730;
constexpr int LEVEL_RECORD_LINE_BYTES = 3 * BOARD_COLUMNS + 2;

// The numbers of a record run row by row; this is a cell's place among them,
// and the solver's numbering of a position's cells. The game's own grids
// run row by row too, by the board's own width (board_cell).
constexpr int record_position(int column, int row)
{
    return row * BOARD_COLUMNS + column;
}

// The screen shows columns 1..16 and rows 1..11 whole; the outer ring is
// cut by the window's edges and the bar covers row 0, so a level's walls
// stay inside this part.
constexpr int VISIBLE_FIRST_COLUMN = 1;
constexpr int VISIBLE_LAST_COLUMN = 16;
constexpr int VISIBLE_FIRST_ROW = 1;
constexpr int VISIBLE_LAST_ROW = 11;
constexpr int VISIBLE_COLUMNS = VISIBLE_LAST_COLUMN - VISIBLE_FIRST_COLUMN + 1;
constexpr int VISIBLE_ROWS = VISIBLE_LAST_ROW - VISIBLE_FIRST_ROW + 1;

// The codes of a record. Up to TERRAIN_WALL a code is terrain; a block and
// the ball's start stand on floor.
constexpr int TERRAIN_GROUND = 0;     // decorative, walkable
constexpr int TERRAIN_BAR_GROUND = 1; // decorative, backdrop of the top bar
constexpr int TERRAIN_FLOOR = 2;
constexpr int TERRAIN_TARGET = 3;
constexpr int TERRAIN_WALL = 4;
constexpr int OBJECT_NONE = 0;
constexpr int OBJECT_BLOCK = 5;
constexpr int LEVEL_CODE_START = 6;   // the ball's start
constexpr int LEVEL_CODE_LARGEST = 9; // a record writes one digit a cell

// Directions; 0 is "at rest" where a direction is expected.
constexpr int DIR_NONE = 0;
constexpr int DIR_RIGHT = 1;
constexpr int DIR_LEFT = 2;
constexpr int DIR_UP = 3;
constexpr int DIR_DOWN = 4;
constexpr int DIRECTIONS = 4;

// One step in each direction, indexed by the codes above.
constexpr int DIRECTION_COLUMN_STEP[DIRECTIONS + 1] = {0, 1, -1, 0, 0};
constexpr int DIRECTION_ROW_STEP[DIRECTIONS + 1] = {0, 0, 0, -1, 1};
