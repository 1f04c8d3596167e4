// The editor's level and what can be done to it, apart from the screen: the
// six tools painted on a cell, whole strokes undone and redone, the mirror
// and the quarter turn, the rules a level must keep to be played, and the
// level as text in the common format, cut to its walls. Nothing here
// draws or reads a device, so the tests drive it as a table.
#include "../shell/game.h"

#include <algorithm>

EditLevel make_empty_room(int columns, int rows, const EditArea &area)
{
    EditLevel level;
    level.columns = columns;
    level.rows = rows;
    level.terrain.assign((size_t)columns * rows, TERRAIN_GROUND);
    level.block.assign((size_t)columns * rows, false);
    for (int row = area.top; row <= area.bottom; row++)
        for (int column = area.left; column <= area.right; column++) {
            bool edge = row == area.top || row == area.bottom ||
                        column == area.left || column == area.right;
            level.terrain[(size_t)(row * columns + column)] =
                edge ? TERRAIN_WALL : TERRAIN_FLOOR;
        }
    return level;
}

bool same_level(const EditLevel &a, const EditLevel &b)
{
    return a.columns == b.columns && a.rows == b.rows && a.fitted == b.fitted &&
           a.terrain == b.terrain && a.block == b.block && a.ball == b.ball;
}

// A block or the ball needs something to stand on: painted on a wall or on
// open ground, the cell becomes floor; on a target it stays a target. A
// target painted under either keeps it; the ball is one, so painting it
// moves it.
bool paint_cell(EditLevel *level, int cell, int tool)
{
    if (cell < 0 || cell >= (int)level->terrain.size()) return false;
    EditLevel before = *level;
    int &terrain = level->terrain[(size_t)cell];
    std::vector<bool>::reference block = level->block[(size_t)cell];
    bool stands = terrain == TERRAIN_FLOOR || terrain == TERRAIN_TARGET;
    switch (tool) {
    case TOOL_WALL:
    case TOOL_FLOOR:
    case TOOL_NOTHING:
        terrain = tool == TOOL_WALL    ? TERRAIN_WALL
                  : tool == TOOL_FLOOR ? TERRAIN_FLOOR
                                       : TERRAIN_GROUND;
        block = false;
        if (level->ball == cell) level->ball = -1;
        break;
    case TOOL_TARGET: terrain = TERRAIN_TARGET; break;
    case TOOL_BLOCK:
        if (!stands) terrain = TERRAIN_FLOOR;
        block = true;
        if (level->ball == cell) level->ball = -1;
        break;
    case TOOL_BALL:
        if (!stands) terrain = TERRAIN_FLOOR;
        block = false;
        level->ball = cell;
        break;
    default: return false;
    }
    return !same_level(before, *level);
}

void begin_stroke(EditHistory *history, const EditLevel &level)
{
    history->before = level;
    history->stroking = true;
}

// A stroke that changed nothing leaves the undo list as it was, and the
// redo list too: nothing new was drawn.
bool end_stroke(EditHistory *history, const EditLevel &level)
{
    if (!history->stroking) return false;
    history->stroking = false;
    if (same_level(history->before, level)) return false;
    history->undo.push_back(history->before);
    history->redo.clear();
    return true;
}

bool undo_stroke(EditHistory *history, EditLevel *level)
{
    if (history->undo.empty()) return false;
    history->redo.push_back(*level);
    *level = history->undo.back();
    history->undo.pop_back();
    return true;
}

bool redo_stroke(EditHistory *history, EditLevel *level)
{
    if (history->redo.empty()) return false;
    history->undo.push_back(*level);
    *level = history->redo.back();
    history->redo.pop_back();
    return true;
}

// The box of every cell that is more than open ground; false when there
// is none.
static bool find_drawn_box(const EditLevel &level, EditArea *box)
{
    *box = {level.columns, -1, level.rows, -1};
    for (int row = 0; row < level.rows; row++)
        for (int column = 0; column < level.columns; column++) {
            int cell = row * level.columns + column;
            if (level.terrain[(size_t)cell] == TERRAIN_GROUND &&
                !level.block[(size_t)cell] && level.ball != cell)
                continue;
            box->left = std::min(box->left, column);
            box->right = std::max(box->right, column);
            box->top = std::min(box->top, row);
            box->bottom = std::max(box->bottom, row);
        }
    return box->right >= 0;
}

// Left and right change places within the box of what is drawn, so the
// level stays where it was on the grid.
void mirror_level(EditLevel *level)
{
    EditArea box;
    if (!find_drawn_box(*level, &box)) return;
    EditLevel before = *level;
    level->ball = -1;
    for (int row = box.top; row <= box.bottom; row++)
        for (int column = box.left; column <= box.right; column++) {
            int from = row * level->columns + column;
            int to = row * level->columns + (box.left + box.right - column);
            level->terrain[(size_t)to] = before.terrain[(size_t)from];
            level->block[(size_t)to] = before.block[(size_t)from];
            if (before.ball == from) level->ball = to;
        }
}

// A quarter turn clockwise of what is drawn, centred in the area as the
// box was before: false, and the level as it was, when the turned box
// does not fit the area.
// A fitted level's grid turns whole, its columns becoming its rows.
static void turn_grid(EditLevel *level)
{
    EditLevel before = *level;
    level->columns = before.rows;
    level->rows = before.columns;
    level->ball = -1;
    for (int row = 0; row < before.rows; row++)
        for (int column = 0; column < before.columns; column++) {
            int from = row * before.columns + column;
            int to = column * level->columns + (before.rows - 1 - row);
            level->terrain[(size_t)to] = before.terrain[(size_t)from];
            level->block[(size_t)to] = before.block[(size_t)from];
            if (before.ball == from) level->ball = to;
        }
}

bool turn_level(EditLevel *level, const EditArea &area)
{
    if (level->fitted) {
        turn_grid(level);
        return true;
    }
    EditArea box;
    if (!find_drawn_box(*level, &box)) return true;
    int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    int new_width = height, new_height = width;
    int room_width = area.right - area.left + 1;
    int room_height = area.bottom - area.top + 1;
    if (new_width > room_width || new_height > room_height) return false;
    // The turned box keeps its middle where it can, and moves inside the
    // area where it cannot.
    int left = box.left + (width - new_width) / 2;
    int top = box.top + (height - new_height) / 2;
    left = std::max(area.left, std::min(left, area.right - new_width + 1));
    top = std::max(area.top, std::min(top, area.bottom - new_height + 1));
    EditLevel before = *level;
    std::fill(level->terrain.begin(), level->terrain.end(), TERRAIN_GROUND);
    std::fill(level->block.begin(), level->block.end(), false);
    level->ball = -1;
    for (int row = 0; row < height; row++)
        for (int column = 0; column < width; column++) {
            int from = (box.top + row) * level->columns + box.left + column;
            // Clockwise: the first row becomes the last column.
            int to =
                (top + column) * level->columns + left + (height - 1 - row);
            level->terrain[(size_t)to] = before.terrain[(size_t)from];
            level->block[(size_t)to] = before.block[(size_t)from];
            if (before.ball == from) level->ball = to;
        }
    return true;
}

// One spare row and column on each side to grow into, as far as the
// library's largest board allows.
EditLevel grow_level(const EditLevel &level)
{
    int add_columns = level.columns + 2 <= MOST_BOARD_COLUMNS ? 1 : 0;
    int add_rows = level.rows + 2 <= MOST_BOARD_ROWS ? 1 : 0;
    EditLevel grown;
    grown.fitted = level.fitted;
    grown.columns = level.columns + 2 * add_columns;
    grown.rows = level.rows + 2 * add_rows;
    grown.terrain.assign((size_t)grown.columns * grown.rows, TERRAIN_GROUND);
    grown.block.assign(grown.terrain.size(), false);
    for (int row = 0; row < level.rows; row++)
        for (int column = 0; column < level.columns; column++) {
            int from = row * level.columns + column;
            int to = (row + add_rows) * grown.columns + column + add_columns;
            grown.terrain[(size_t)to] = level.terrain[(size_t)from];
            grown.block[(size_t)to] = level.block[(size_t)from];
            if (level.ball == from) grown.ball = to;
        }
    return grown;
}

Board board_of_level(const EditLevel &level)
{
    Board board = make_board(level.columns, level.rows);
    for (int cell = 0; cell < level.columns * level.rows; cell++) {
        board.wall[(size_t)cell] = level.terrain[(size_t)cell] == TERRAIN_WALL;
        board.target[(size_t)cell] =
            level.terrain[(size_t)cell] == TERRAIN_TARGET;
        if (level.block[(size_t)cell]) board.blocks.push_back(cell);
    }
    board.ball = level.ball;
    board.ball_starts = level.ball >= 0 ? 1 : 0;
    return board;
}

// The rules in the order the bar names them. Closed: the ball's walk
// never reaches the grid's edge. The blocks and targets counted are those
// the ball's area holds; one outside it can never be played.
int find_broken_rule(const EditLevel &level)
{
    if (level.ball < 0) return RULE_NO_BALL;
    std::vector<bool> seen(level.terrain.size(), false);
    std::vector<int> todo{level.ball};
    seen[(size_t)level.ball] = true;
    bool closed = true;
    while (!todo.empty()) {
        int cell = todo.back();
        todo.pop_back();
        int column = cell % level.columns, row = cell / level.columns;
        if (column == 0 || row == 0 || column == level.columns - 1 ||
            row == level.rows - 1) {
            closed = false;
            break;
        }
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + cell_step(level.columns, d);
            if (seen[(size_t)next] ||
                level.terrain[(size_t)next] == TERRAIN_WALL)
                continue;
            seen[(size_t)next] = true;
            todo.push_back(next);
        }
    }
    if (!closed) return RULE_NOT_CLOSED;
    int blocks = 0, targets = 0;
    bool outside = false;
    for (size_t cell = 0; cell < level.terrain.size(); cell++) {
        bool block = level.block[cell];
        bool target = level.terrain[cell] == TERRAIN_TARGET;
        if ((block || target) && !seen[cell]) outside = true;
        blocks += block;
        targets += target;
    }
    if (blocks != targets) return RULE_COUNTS;
    if (blocks == 0) return RULE_NO_BLOCK;
    if (outside) return RULE_OUTSIDE;
    if (level.columns > MOST_BOARD_COLUMNS || level.rows > MOST_BOARD_ROWS)
        return RULE_TOO_LARGE;
    return RULE_KEPT;
}

// Rows cut to the walls (draw_board_rows), without the blanks at their
// ends, then the level's title and author lines when it has them.
std::string format_level_text(const EditLevel &level, const std::string &title,
                              const std::string &author)
{
    std::string text;
    for (std::string row : draw_board_rows(board_of_level(level))) {
        while (!row.empty() && row.back() == XSB_FLOOR) row.pop_back();
        text += row + "\n";
    }
    if (!title.empty()) text += "Title: " + title + "\n";
    if (!author.empty()) text += "Author: " + author + "\n";
    return text;
}

// The levels of the file as the reader found them, written back in its
// order with `level_text` in place of the level numbered `replace` (from
// 1, among every level of the file) or after the last when there is no
// such level. A file that was not there starts with its title.
std::string place_level_in_collection(const std::string &bytes,
                                      const std::string &default_title,
                                      const std::string &level_text,
                                      int replace)
{
    Collection read = read_collection(bytes.data(), bytes.size());
    std::string text =
        "Title: " + (read.title.empty() ? default_title : read.title) + "\n";
    if (!read.author.empty()) text += "Author: " + read.author + "\n";
    bool placed = false;
    for (size_t i = 0; i < read.levels.size(); i++) {
        text += "\n";
        if ((int)i + 1 == replace) {
            text += level_text;
            placed = true;
            continue;
        }
        const CollectionLevel &old = read.levels[i];
        for (const std::string &row : old.rows) {
            std::string kept = row;
            while (!kept.empty() && kept.back() == XSB_FLOOR) kept.pop_back();
            text += kept + "\n";
        }
        if (!old.title.empty()) text += "Title: " + old.title + "\n";
        if (!old.author.empty()) text += "Author: " + old.author + "\n";
        size_t start = 0;
        while (start < old.comment.size()) {
            size_t end = old.comment.find('\n', start);
            if (end == std::string::npos) end = old.comment.size();
            text += "Comment: " + old.comment.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    if (!placed) text += "\n" + level_text;
    return text;
}
