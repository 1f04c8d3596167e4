// The board model's grid accessors: what the rules read and change at a
// cell, with cells beyond the grid answering as walls with nothing on
// them, so a level that fails to enclose the ball can never make a rule
// look outside the arrays.
#include "../shell/game.h"

bool cell_in_grid(int column, int row)
{
    return column >= 0 && column < BOARD_COLUMNS && row >= 0 &&
           row < BOARD_ROWS;
}

int terrain_at(int column, int row)
{
    return cell_in_grid(column, row) ? game.cells[cell_index(column, row)]
                                     : TERRAIN_WALL;
}

int object_at(int column, int row)
{
    return cell_in_grid(column, row) ? game.objects[cell_index(column, row)]
                                     : OBJECT_NONE;
}

void set_object_at(int column, int row, int value)
{
    if (cell_in_grid(column, row))
        game.objects[cell_index(column, row)] = value;
}
