// Walking by mouse: a left click on the board queues the steps of a
// shortest walk (or one push), and read_move_keys takes them one move at a
// time, so the move rules stay the one place that moves the ball. The
// walk's steps and the press waiting for rest are the play record's.
#include "../shell/game.h"

#include <vector>

static void clear_walk_steps()
{
    game.play.walk.clear();
    game.play.walk_next = 0;
}

void stop_walk()
{
    clear_walk_steps();
    game.play.click_waiting = false;
}

int take_walk_step()
{
    PlayState &play = game.play;
    if (play.walk_next >= play.walk.size()) return DIR_NONE;
    return play.walk[play.walk_next++];
}

bool walk_under_way()
{
    return game.play.walk_next < game.play.walk.size();
}

// Steps (direction codes) another part of the game plans, the hint's walk
// and push, taken one move at a time like a click's.
void queue_walk(const std::vector<int> &steps)
{
    game.play.walk = steps;
    game.play.walk_next = 0;
    game.play.click_waiting = false;
}

static bool walkable(int column, int row)
{
    return cell_in_grid(column, row) &&
           terrain_at(column, row) <= TERRAIN_TARGET &&
           object_at(column, row) != OBJECT_BLOCK;
}

// Breadth first from the ball's cell over cells it may walk without a
// push; the steps from `from` to `to`, empty when it cannot get there. The
// one search for a walk: a click's and the hint's way to its next push.
std::vector<int> find_walk_path(int from_column, int from_row, int to_column,
                                int to_row)
{
    if (!cell_in_grid(from_column, from_row) || !walkable(to_column, to_row))
        return {};
    size_t cells = game.play.terrain.size();
    std::vector<int> came_by(cells, DIR_NONE);
    std::vector<bool> seen(cells, false);
    std::vector<int> queue{board_cell(from_column, from_row)};
    seen[queue[0]] = true;
    int goal = board_cell(to_column, to_row);
    for (size_t head = 0; head < queue.size() && !seen[goal]; head++) {
        int column = queue[head] % game.play.columns,
            row = queue[head] / game.play.columns;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int nc = column + DIRECTION_COLUMN_STEP[d];
            int nr = row + DIRECTION_ROW_STEP[d];
            if (!walkable(nc, nr) || seen[board_cell(nc, nr)]) continue;
            seen[board_cell(nc, nr)] = true;
            came_by[board_cell(nc, nr)] = d;
            queue.push_back(board_cell(nc, nr));
        }
    }
    std::vector<int> path;
    if (!seen[goal]) return path;
    int column = to_column, row = to_row;
    while (column != from_column || row != from_row) {
        int d = came_by[board_cell(column, row)];
        path.push_back(d);
        column -= DIRECTION_COLUMN_STEP[d];
        row -= DIRECTION_ROW_STEP[d];
    }
    return std::vector<int>(path.rbegin(), path.rend());
}

// A click on a floor or target cell walks there; a click on a block next
// to the ball pushes it away from the ball, if the rules let it move.
static void plan_walk(int x, int y)
{
    clear_walk_steps();
    if (y < BAR_HEIGHT) return;
    int column = find_view_column(game.board_view, x);
    int row = find_view_row(game.board_view, y);
    int bc = game.play.ball_column, br = game.play.ball_row;
    int dc = column - bc, dr = row - br;
    if (object_at(column, row) == OBJECT_BLOCK) {
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
            if (dc == DIRECTION_COLUMN_STEP[d] && dr == DIRECTION_ROW_STEP[d])
                game.play.walk = {d};
        return;
    }
    int t = terrain_at(column, row);
    if (t == TERRAIN_FLOOR || t == TERRAIN_TARGET)
        game.play.walk = find_walk_path(bc, br, column, row);
}

// Every iteration, before the move keys are read: a key that moves or
// takes moves back ends a walk, and so does a new press while one is on;
// otherwise a press (not a held button) plans one once the ball rests.
void steer_walk()
{
    const InputState &in = game.input;
    PlayState &play = game.play;
    bool pressed = game.mouse_pressed;

    bool keys = in.undo || in.redo || in.restart;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) keys = keys || in.arrow[d];
    if (keys) {
        clear_walk_steps();
        play.click_waiting = false;
        return;
    }
    if (pressed && walk_under_way())
        clear_walk_steps();
    else if (pressed && game.mouse_buttons == MOUSE_LEFT_ONLY) {
        play.click_waiting = true;
        play.click_x = game.mouse_x;
        play.click_y = game.mouse_y;
    }
    if (play.click_waiting && play.frame == 0) {
        play.click_waiting = false;
        plan_walk(play.click_x, play.click_y);
    }
}
