// The board model's grid accessors: what the rules read and change at a
// cell, with cells beyond the grid answering as walls with nothing on
// them, so a level that fails to enclose the ball can never make a rule
// look outside the grids.
#include "../shell/game.h"

// A level of any size within the grids' bounds is only other values here:
// every reader goes by the board's own width and height.
void clear_board(int columns, int rows)
{
    PlayState &play = game.play;
    play.columns = columns;
    play.rows = rows;
    play.terrain.assign((size_t)columns * rows, TERRAIN_GROUND);
    play.objects.assign((size_t)columns * rows, OBJECT_NONE);
    game.target_count = 0;
    forget_terrain_layer();
}

int board_cell(int column, int row)
{
    return row * game.play.columns + column;
}

bool cell_in_grid(int column, int row)
{
    return column >= 0 && column < game.play.columns && row >= 0 &&
           row < game.play.rows;
}

int terrain_at(int column, int row)
{
    return cell_in_grid(column, row)
               ? game.play.terrain[board_cell(column, row)]
               : TERRAIN_WALL;
}

int object_at(int column, int row)
{
    return cell_in_grid(column, row)
               ? game.play.objects[board_cell(column, row)]
               : OBJECT_NONE;
}

void set_object_at(int column, int row, int value)
{
    if (cell_in_grid(column, row))
        game.play.objects[board_cell(column, row)] = value;
}
