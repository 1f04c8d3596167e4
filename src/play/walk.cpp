// Walking by mouse: a left click on the board queues the steps of a
// shortest walk (or one push), and read_move_keys takes them one move at a
// time, so the move rules stay the one place that moves the ball.
#include "../shell/game.h"

#include <vector>

static std::string walk_steps;       // direction codes, the next first
static size_t next_step = 0;         // index of the next one
static bool button_was_down = false; // left button held at the last look
static bool click_waiting = false;   // a press waits for the ball to rest
static int click_x = 0, click_y = 0; // where that press was

static void clear_walk_steps()
{
    walk_steps.clear();
    next_step = 0;
}

void stop_walk()
{
    clear_walk_steps();
    click_waiting = false;
    // A button still held from another screen (the level select) is not a
    // press on the board.
    button_was_down = (game.mouse_buttons & MOUSE_LEFT_ONLY) != 0;
}

int take_walk_step()
{
    if (next_step >= walk_steps.size()) return DIR_NONE;
    return walk_steps[next_step++];
}

bool walk_under_way()
{
    return next_step < walk_steps.size();
}

// Steps (direction codes) another part of the game plans, the hint's walk
// and push, taken one move at a time like a click's.
void queue_walk(const std::string &steps)
{
    walk_steps = steps;
    next_step = 0;
    click_waiting = false;
}

static bool walkable(int column, int row)
{
    return cell_in_grid(column, row) &&
           terrain_at(column, row) <= TERRAIN_TARGET &&
           object_at(column, row) != OBJECT_BLOCK;
}

// Breadth first from the ball's cell over cells it may walk without a
// push; the steps from `from` to `to`, empty when it cannot get there.
std::string find_walk_path(int from_column, int from_row, int to_column,
                           int to_row)
{
    if (!cell_in_grid(from_column, from_row) || !walkable(to_column, to_row))
        return "";
    std::vector<int> came_by(BOARD_CELLS, DIR_NONE);
    std::vector<bool> seen(BOARD_CELLS, false);
    std::vector<int> queue{cell_index(from_column, from_row)};
    seen[queue[0]] = true;
    for (size_t head = 0; head < queue.size(); head++) {
        int column = queue[head] / BOARD_ROWS, row = queue[head] % BOARD_ROWS;
        if (column == to_column && row == to_row) break;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int nc = column + DIRECTION_COLUMN_STEP[d];
            int nr = row + DIRECTION_ROW_STEP[d];
            if (!walkable(nc, nr) || seen[cell_index(nc, nr)]) continue;
            seen[cell_index(nc, nr)] = true;
            came_by[cell_index(nc, nr)] = d;
            queue.push_back(cell_index(nc, nr));
        }
    }
    std::string path;
    int column = to_column, row = to_row;
    if (!seen[cell_index(column, row)]) return "";
    while (column != from_column || row != from_row) {
        int d = came_by[cell_index(column, row)];
        path.insert(path.begin(), (char)d);
        column -= DIRECTION_COLUMN_STEP[d];
        row -= DIRECTION_ROW_STEP[d];
    }
    return path;
}

// A click on a floor or target cell walks there; a click on a block next
// to the ball pushes it away from the ball, if the rules let it move.
static void plan_walk(int x, int y)
{
    clear_walk_steps();
    if (y < BAR_HEIGHT) return;
    int column = find_cell(x, game.board_offset_x);
    int row = find_cell(y, game.board_offset_y);
    int bc, br;
    player_cell(&bc, &br);
    int dc = column - bc, dr = row - br;
    if (object_at(column, row) == OBJECT_BLOCK) {
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
            if (dc == DIRECTION_COLUMN_STEP[d] && dr == DIRECTION_ROW_STEP[d])
                walk_steps = std::string(1, (char)d);
        return;
    }
    int t = terrain_at(column, row);
    if (t == TERRAIN_FLOOR || t == TERRAIN_TARGET)
        walk_steps = find_walk_path(bc, br, column, row);
}

// Every iteration, before the move keys are read: a key that moves or
// takes moves back ends a walk, and so does a new press while one is on;
// otherwise a press (not a held button) plans one once the ball rests.
void steer_walk()
{
    const InputState &in = game.input;
    bool down = (game.mouse_buttons & MOUSE_LEFT_ONLY) != 0;
    bool pressed = down && !button_was_down;
    button_was_down = down;

    bool keys = in.undo || in.redo || in.restart;
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) keys = keys || in.arrow[d];
    if (keys) {
        clear_walk_steps();
        click_waiting = false;
        return;
    }
    if (pressed && walk_under_way())
        clear_walk_steps();
    else if (pressed && game.mouse_buttons == MOUSE_LEFT_ONLY) {
        click_waiting = true;
        click_x = game.mouse_x;
        click_y = game.mouse_y;
    }
    if (click_waiting && move_step == 0) {
        click_waiting = false;
        plan_walk(click_x, click_y);
    }
}
