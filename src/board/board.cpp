// The board model's grid accessors: what the rules read and change at a
// cell, with cells beyond the grid answering as walls with nothing on
// them, so a level that fails to enclose the ball can never make a rule
// look outside the grids; and the board in play handed to the solver.
#include "../shell/game.h"

// A level of any size within the grids' bounds is only other values here:
// every reader goes by the board's own width and height.
void clear_board(int columns, int rows)
{
    PlayState &play = game.play;
    play.columns = columns;
    play.rows = rows;
    play.fitted = false;
    game.zoom_cell = 0; // another level starts at the fitting size
    play.terrain.assign((size_t)columns * rows, TERRAIN_GROUND);
    play.objects.assign((size_t)columns * rows, OBJECT_NONE);
    game.target_count = 0;
    forget_terrain_layer();
    update_board_view();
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

// The board in play as the solver sees it, its cells numbered as the play
// grids are: a block on a target is a block on a cell of target terrain,
// and the ball where it rests.
Board board_in_play()
{
    const PlayState &play = game.play;
    Board board = make_board(play.columns, play.rows);
    for (int at = 0; at < count_cells(board); at++) {
        board.wall[(size_t)at] = play.terrain[(size_t)at] == TERRAIN_WALL;
        board.target[(size_t)at] = play.terrain[(size_t)at] == TERRAIN_TARGET;
        if (play.objects[(size_t)at] == OBJECT_BLOCK)
            board.blocks.push_back(at);
    }
    if (cell_in_grid(play.ball_column, play.ball_row)) {
        board.ball = board_cell(play.ball_column, play.ball_row);
        board.ball_starts = 1;
    }
    return board;
}
