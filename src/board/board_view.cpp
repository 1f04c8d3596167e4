// The board view: how large a board's cells are drawn and where, for a
// board of any size in a picture of any size. Drawing, the mouse's walk
// and clicks all go through it, so a cell is found where it was drawn.
//
// The game's own 18 by 13 board keeps its 60-pixel cells shifted up and
// left by half a cell, the outer ring cut by the picture's edges and row 0
// under the bar. Any other board is fitted: the largest whole-pixel cell,
// at most CELL_SIZE, that shows every cell below the bar, centred there.
// Zoomed in past that, the view follows a cell (the ball's), keeping it
// ZOOM_MARGIN cells from the edges as far as the board reaches.
#include "../shell/game.h"

#include <algorithm>

// The game's board as it has always been drawn: cell c at 60c - 30.
static const int GAME_BOARD_SHIFT = CELL_SIZE / 2;
static const int ZOOM_MARGIN = 2;

BoardView fit_board_view(int columns, int rows, bool fitted, int width,
                         int height)
{
    BoardView view;
    view.columns = columns;
    view.rows = rows;
    view.width = width;
    view.height = height;
    if (!fitted || columns <= 0 || rows <= 0) {
        view.left = view.top = -GAME_BOARD_SHIFT;
        return view;
    }
    view.fitted = true;
    int room_height = height - BAR_HEIGHT;
    int cell = std::min(width / columns, room_height / rows);
    cell = std::max(1, std::min(cell, (int)CELL_SIZE));
    view.cell = view.fit_cell = cell;
    view.left = (width - columns * cell) / 2;
    view.top = BAR_HEIGHT + (room_height - rows * cell) / 2;
    return view;
}

// One axis of a zoomed view: centred when the board fits the room, else
// moved from `was` only as far as keeps the focus cell `margin` cells in
// and the board over the whole room.
static int follow_axis(int was, int cells, int cell, int room_start, int room,
                       int focus)
{
    int size = cells * cell;
    if (size <= room) return room_start + (room - size) / 2;
    int margin = std::min(ZOOM_MARGIN, (room / cell - 1) / 2);
    int origin = was;
    int focus_at = origin + focus * cell;
    if (focus_at < room_start + margin * cell)
        origin = room_start + margin * cell - focus * cell;
    else if (focus_at + cell > room_start + room - margin * cell)
        origin = room_start + room - margin * cell - (focus + 1) * cell;
    origin = std::min(origin, room_start);
    return std::max(origin, room_start + room - size);
}

BoardView zoom_board_view(const BoardView &fit, const BoardView &was, int cell,
                          int focus_column, int focus_row)
{
    if (!fit.fitted) return fit;
    cell = std::max(fit.fit_cell, std::min(cell, (int)CELL_SIZE));
    if (cell == fit.fit_cell) return fit;
    BoardView view = fit;
    view.cell = cell;
    // From another cell size the follow starts centred on the focus.
    bool same = was.fitted && was.cell == cell && was.columns == fit.columns &&
                was.rows == fit.rows && was.width == fit.width &&
                was.height == fit.height;
    int room_height = fit.height - BAR_HEIGHT;
    int left = same ? was.left : fit.width / 2 - focus_column * cell - cell / 2;
    int top = same ? was.top
                   : BAR_HEIGHT + room_height / 2 - focus_row * cell - cell / 2;
    view.left =
        follow_axis(left, fit.columns, cell, 0, fit.width, focus_column);
    view.top =
        follow_axis(top, fit.rows, cell, BAR_HEIGHT, room_height, focus_row);
    return view;
}

// Each zoom step is about a quarter larger, ending at CELL_SIZE itself.
int zoom_in_cell(const BoardView &view)
{
    if (!view.fitted) return view.cell;
    return std::min((int)CELL_SIZE, std::max(view.cell + 1, view.cell * 5 / 4));
}

int zoom_out_cell(const BoardView &view)
{
    if (!view.fitted) return view.cell;
    return std::max(view.fit_cell, std::min(view.cell - 1, view.cell * 4 / 5));
}

int place_view_column(const BoardView &view, int column)
{
    return view.left + column * view.cell;
}

int place_view_row(const BoardView &view, int row)
{
    return view.top + row * view.cell;
}

int find_view_column(const BoardView &view, int x)
{
    return floor_div(x - view.left, view.cell);
}

int find_view_row(const BoardView &view, int y)
{
    return floor_div(y - view.top, view.cell);
}

// A sixtieth of a cell a frame, so a move takes MOVE_FRAMES at every size
// and, at 60-pixel cells, a pixel a frame.
int move_offset(const BoardView &view, int frame)
{
    return frame * view.cell / MOVE_FRAMES;
}

// The view of the board in play at the zoom asked for, following the ball
// from where the last frame's view stood.
void update_board_view()
{
    const PlayState &play = game.play;
    BoardView fit = fit_board_view(play.columns, play.rows, play.fitted,
                                   WINDOW_WIDTH, WINDOW_HEIGHT);
    int cell = game.zoom_cell > 0 ? game.zoom_cell : fit.fit_cell;
    game.board_view = zoom_board_view(fit, game.board_view, cell,
                                      play.ball_column, play.ball_row);
}
