// The board view: the cell size for a table of board and picture sizes,
// the zoom's steps and its following of the ball, and a click finding the
// cell that was drawn under it at every zoom.
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardView, CellSizeFitsTheBoardBelowTheBarCentred)
{
    struct Case {
        int columns, rows, width, height;
        int cell, left, top;
    } cases[] = {
        // The game's own picture: a small fitted level keeps 60 pixels.
        {5, 3, 1020, 710, 60, 360, 280},
        {17, 11, 1020, 710, 60, 0, 40},
        {18, 13, 1020, 710, 52, 42, 32},
        {20, 20, 1020, 710, 34, 170, 30},
        {30, 12, 1020, 710, 34, 0, 166},
        {40, 40, 1020, 710, 17, 170, 30},
        {64, 64, 1020, 710, 10, 190, 50},
        {64, 1, 1020, 710, 15, 30, 362},
        // Other pictures: the limiting side decides, never past 60.
        {40, 40, 2040, 1420, 34, 340, 45},
        {40, 40, 640, 480, 11, 100, 35},
        {10, 10, 4000, 4000, 60, 1700, 1715},
        // Too small to show every cell: one pixel each still.
        {64, 64, 50, 50, 1, -7, 8},
    };
    for (const Case &c : cases) {
        BoardView view =
            fit_board_view(c.columns, c.rows, true, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                     " in " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        EXPECT_TRUE(view.fitted);
        EXPECT_EQ(view.cell, c.cell);
        EXPECT_EQ(view.fit_cell, c.cell);
        EXPECT_EQ(view.left, c.left);
        EXPECT_EQ(view.top, c.top);
        if (c.cell > 1) {
            EXPECT_GE(view.top, BAR_HEIGHT);
            EXPECT_LE(view.left + c.columns * view.cell, c.width);
            EXPECT_LE(view.top + c.rows * view.cell, c.height);
        }
    }
}

// The game's own board is drawn as it always was: 60-pixel cells from
// (-30, -30), whatever the picture.
TEST(BoardView, TheGameBoardKeepsItsPlaces)
{
    BoardView view = fit_board_view(BOARD_COLUMNS, BOARD_ROWS, false,
                                    WINDOW_WIDTH, WINDOW_HEIGHT);
    EXPECT_FALSE(view.fitted);
    EXPECT_EQ(view.cell, CELL_SIZE);
    for (int c : {0, 1, 5, 17}) {
        EXPECT_EQ(place_view_column(view, c), place_cell(c, 30));
        EXPECT_EQ(place_view_row(view, c), place_cell(c, 30));
    }
    for (int x : {-31, -30, 0, 29, 30, 89, 90, 1019})
        EXPECT_EQ(find_view_column(view, x), find_cell(x, 30)) << x;
    EXPECT_EQ(zoom_in_cell(view), CELL_SIZE);
    EXPECT_EQ(zoom_board_view(view, view, 30, 3, 3).cell, CELL_SIZE);
    for (int frame = 0; frame <= MOVE_FRAMES; frame++)
        EXPECT_EQ(move_offset(view, frame), frame);
}

TEST(BoardView, ZoomStepsBetweenTheFittingSizeAndSixty)
{
    BoardView fit = fit_board_view(64, 64, true, WINDOW_WIDTH, WINDOW_HEIGHT);
    std::vector<int> sizes = {fit.cell};
    BoardView view = fit;
    while (zoom_in_cell(view) != view.cell) {
        view = zoom_board_view(fit, view, zoom_in_cell(view), 32, 32);
        sizes.push_back(view.cell);
    }
    EXPECT_EQ(sizes,
              (std::vector<int>{10, 12, 15, 18, 22, 27, 33, 41, 51, 60}));
    std::vector<int> back;
    while (zoom_out_cell(view) != view.cell) {
        view = zoom_board_view(fit, view, zoom_out_cell(view), 32, 32);
        back.push_back(view.cell);
    }
    EXPECT_EQ(back.back(), fit.cell);
    EXPECT_EQ(view.left, fit.left);
    EXPECT_EQ(view.top, fit.top);
    // Past either end the size stays put.
    EXPECT_EQ(zoom_board_view(fit, fit, 1, 0, 0).cell, fit.cell);
    EXPECT_EQ(zoom_board_view(fit, fit, 500, 0, 0).cell, CELL_SIZE);
    // A move is a sixtieth of a cell a frame, whole at the last frame.
    EXPECT_EQ(move_offset(fit, MOVE_FRAMES), fit.cell);
    EXPECT_EQ(move_offset(fit, 30), fit.cell / 2);
}

// Zoomed in, the ball stays two cells in from the edges of the room below
// the bar as far as the board goes, and the board always covers the room.
TEST(BoardView, ZoomedInTheViewFollowsTheBall)
{
    BoardView fit = fit_board_view(40, 30, true, WINDOW_WIDTH, WINDOW_HEIGHT);
    BoardView view = zoom_board_view(fit, fit, 60, 20, 15);
    int room_bottom = WINDOW_HEIGHT;
    for (int step = 0; step < 60; step++) {
        int column = step < 30 ? 20 + step / 2 : 35 - (step - 30);
        int row = step % 30;
        view = zoom_board_view(fit, view, 60, column, row);
        SCOPED_TRACE(step);
        int x = place_view_column(view, column), y = place_view_row(view, row);
        EXPECT_LE(view.left, 0);
        EXPECT_GE(view.left + 40 * 60, WINDOW_WIDTH);
        EXPECT_LE(view.top, BAR_HEIGHT);
        EXPECT_GE(view.top + 30 * 60, room_bottom);
        bool board_edge_x = view.left == 0 || view.left + 40 * 60 == 1020;
        bool board_edge_y =
            view.top == BAR_HEIGHT || view.top + 30 * 60 == room_bottom;
        if (!board_edge_x) {
            EXPECT_GE(x, 2 * 60);
            EXPECT_LE(x + 60, WINDOW_WIDTH - 2 * 60);
        }
        if (!board_edge_y) {
            EXPECT_GE(y, BAR_HEIGHT + 2 * 60);
            EXPECT_LE(y + 60, room_bottom - 2 * 60);
        }
    }
    // A narrow board zoomed stays centred on the axis it fits.
    BoardView tall = fit_board_view(8, 40, true, WINDOW_WIDTH, WINDOW_HEIGHT);
    BoardView zoomed = zoom_board_view(tall, tall, 60, 4, 39);
    EXPECT_EQ(zoomed.left, (WINDOW_WIDTH - 8 * 60) / 2);
    EXPECT_EQ(zoomed.top + 40 * 60, WINDOW_HEIGHT);
}

// Every pixel of a drawn cell maps back to that cell, at every zoom and
// follow, and a pixel beside the board maps off it.
TEST(BoardView, AClickFindsTheCellDrawnUnderIt)
{
    for (int size : {20, 45, 64}) {
        BoardView fit =
            fit_board_view(size, size, true, WINDOW_WIDTH, WINDOW_HEIGHT);
        BoardView view = fit;
        for (;;) {
            for (int cell : {0, size / 3, size - 1}) {
                view = zoom_board_view(fit, view, view.cell, cell, cell);
                int x = place_view_column(view, cell);
                int y = place_view_row(view, cell);
                for (int d : {0, view.cell / 2, view.cell - 1}) {
                    EXPECT_EQ(find_view_column(view, x + d), cell);
                    EXPECT_EQ(find_view_row(view, y + d), cell);
                }
                EXPECT_EQ(find_view_column(view, x - 1), cell - 1);
                EXPECT_EQ(find_view_row(view, y + view.cell), cell + 1);
            }
            EXPECT_EQ(find_view_column(fit, fit.left - 1), -1);
            if (zoom_in_cell(view) == view.cell) break;
            view = zoom_board_view(fit, view, zoom_in_cell(view), 0, 0);
        }
    }
}

} // namespace

namespace {

// A room of 40 by 30 cells on a board of its own size, the ball at (20, 15).
void load_large_room()
{
    Board board = make_board(40, 30);
    for (int r = 0; r < 30; r++)
        for (int c = 0; c < 40; c++)
            board.wall[(size_t)(r * 40 + c)] =
                r == 0 || c == 0 || r == 29 || c == 39;
    board.blocks = {10 * 40 + 10};
    board.target[(size_t)(10 * 40 + 12)] = true;
    board.ball = 15 * 40 + 20;
    board.ball_starts = 1;
    load_board(board, true);
    reset_move_state();
    clear_history();
}

void press_zoom(bool in)
{
    release_all_keys();
    (in ? game.input.zoom_in : game.input.zoom_out) = true;
    run_frame();
    release_all_keys();
    run_frame();
}

} // namespace

// In play, + and - step the zoom of a fitted board (never the game's own),
// a click at every zoom walks to the cell drawn under it, and the next
// level starts fitted again.
TEST(BoardView, PlayZoomsAndAClickWalksAtEveryZoom)
{
    load_large_room();
    const int fit_cell = game.board_view.cell;
    EXPECT_EQ(fit_cell, 22); // 680 / 30
    // Steps from where the ball stands, each in view at its zoom.
    const int offsets[][2] = {{5, 3}, {-4, 2}, {3, -4}, {-5, -3}, {6, 1}};
    int zooms = 0, walks = 0;
    for (const auto &offset : offsets) {
        const int goal[2] = {game.play.ball_column + offset[0],
                             game.play.ball_row + offset[1]};
        const BoardView &view = game.board_view;
        int x = place_view_column(view, goal[0]) + view.cell / 2;
        int y = place_view_row(view, goal[1]) + view.cell / 2;
        if (x >= 0 && x < WINDOW_WIDTH && y >= BAR_HEIGHT &&
            y < WINDOW_HEIGHT) {
            game.mouse_x = x;
            game.mouse_y = y;
            game.mouse_buttons = MOUSE_LEFT_ONLY;
            run_frame();
            game.mouse_buttons = 0;
            for (int frames = 0;
                 frames < 100000 && (walk_under_way() || game.play.frame != 0);
                 frames++)
                run_frame();
            EXPECT_EQ(game.play.ball_column, goal[0]) << "cell " << view.cell;
            EXPECT_EQ(game.play.ball_row, goal[1]) << "cell " << view.cell;
            walks++;
        }
        int before = game.board_view.cell;
        press_zoom(true);
        EXPECT_GE(game.board_view.cell, before);
        zooms++;
    }
    EXPECT_EQ(walks, 5) << "every goal lies in view";
    EXPECT_GT(game.board_view.cell, fit_cell);
    for (int k = 0; k < zooms + 3; k++) press_zoom(false);
    EXPECT_EQ(game.board_view.cell, fit_cell);

    press_zoom(true);
    EXPECT_GT(game.board_view.cell, fit_cell);
    load_large_room();
    EXPECT_EQ(game.board_view.cell, fit_cell) << "a new level starts fitted";

    // A collection's level: R keeps the zoom, the next level drops it.
    PlayedCollection played;
    Collection read;
    read.levels.resize(2);
    for (CollectionLevel &level : read.levels) {
        level.solvable = true;
        level.board = board_in_play();
    }
    keep_playable_levels(read, &played);
    game.collection = played;
    game.level_count = 2;
    enter_level(1, ENTER_PLAY);
    press_zoom(true);
    int zoomed = game.board_view.cell;
    EXPECT_GT(zoomed, fit_cell);
    restart_level();
    EXPECT_EQ(game.board_view.cell, zoomed) << "R keeps the zoom";
    enter_level(2, ENTER_PLAY);
    EXPECT_EQ(game.board_view.cell, fit_cell) << "the next level is fitted";
    play_own_levels();

    set_board({"#####", "#@$.#", "#####"});
    press_zoom(true);
    EXPECT_FALSE(game.board_view.fitted);
    EXPECT_EQ(game.board_view.cell, CELL_SIZE);
    EXPECT_EQ(game.board_view.left, -CELL_SIZE / 2);
}
