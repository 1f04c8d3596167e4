// Conversion between mapy.txt levels and the common Sokoban text format,
// so levels can be drawn in any text editor or xsb-aware tool.
#include "levels_core.h"

#include <algorithm>

namespace {

// A box is empty while bottom < top, which the defaults give. The first grown cell becomes the
// whole box, in the order top, left, bottom, right.
struct Box {
    int top = 0, left = 0, bottom = -1, right = -1;
};

void grow_box(Box *box, int row, int column)
{
    if (box->bottom < box->top) {
        *box = {row, column, row, column};
        return;
    }
    box->top = std::min(box->top, row);
    box->bottom = std::max(box->bottom, row);
    box->left = std::min(box->left, column);
    box->right = std::max(box->right, column);
}

// Export rows are cut here so each line ends at its last drawn cell, and a CR left by a CRLF file
// does not stay in the text.
std::string trim_right(std::string line)
{
    while (!line.empty() &&
           (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// The record of a level the shared reader placed: floor inside the walls,
// ground outside and under the bar. False with *why when the level file
// cannot hold it: it only knows blocks and the ball on plain floor.
bool codes_of_level(const CollectionLevel &read, LevelCodes *level,
                    std::string *why)
{
    // Each later step overwrites the earlier ones. Ground fills everything, row 0 becomes bar
    // ground, walls are drawn, and cells inside the walls become floor or target. Then blocks and
    // the ball are placed on top.
    const Board &board = read.board;
    std::vector<bool> inside = inside_walls(board);
    level->codes.fill(TERRAIN_GROUND);
    for (int column = 0; column < BOARD_COLUMNS; column++)
        level->codes[record_position(column, 0)] = TERRAIN_BAR_GROUND;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (board.wall[cell]) level->codes[cell] = TERRAIN_WALL;
        if (inside[cell])
            level->codes[cell] =
                board.target[cell] ? TERRAIN_TARGET : TERRAIN_FLOOR;
    }
    for (int cell : board.blocks) {
        if (board.target[cell]) {
            *why = "has a block on a target, which the level file cannot hold";
            return false;
        }
        level->codes[cell] = OBJECT_BLOCK;
    }
    if (board.target[board.ball]) {
        *why = "has a ball on a target, which the level file cannot hold";
        return false;
    }
    level->codes[board.ball] = LEVEL_CODE_START;
    // The first error the level file's own rules find becomes the reason. Warnings do not stop the
    // import.
    for (const Issue &issue : validate_level(*level))
        if (issue.kind == IssueKind::error) {
            *why = issue.text;
            return false;
        }
    return true;
}

// A level the reader placed, even one it refused for what it holds, goes
// through the level file's own rules, whose reasons name the cells.
bool convert_level(const CollectionLevel &read, LevelCodes *level,
                   std::string *why)
{
    // The reader's own reason is kept only for a start count other than one, or for a level it
    // solved but found unplayable. Every other level is judged by codes_of_level.
    if (read.board.ball_starts != 1 || (read.solvable && !read.playable)) {
        *why = read.why;
        return false;
    }
    return codes_of_level(read, level, why);
}

} // namespace

// The rows are joined with LF so the shared reader sees them as one text. They must give exactly
// one level; none or several is refused.
bool place_xsb_rows(const std::vector<std::string> &rows, LevelCodes *level,
                    std::string *why)
{
    std::string text;
    for (const std::string &row : rows) text += row + "\n";
    Collection collection = read_collection(text.data(), text.size());
    if (collection.levels.size() != 1) {
        *why = "is not one level";
        return false;
    }
    return convert_level(collection.levels[0], level, why);
}

XsbImport import_xsb(const std::string &text)
{
    Collection collection = read_collection(text.data(), text.size());
    XsbImport result;
    for (size_t k = 0; k < collection.levels.size(); k++) {
        const CollectionLevel &read = collection.levels[k];
        // Levels are numbered by their place in the text, skipped ones included. For example, a
        // third level titled Cave is named "level 3 (Cave)", whether it is kept or skipped.
        std::string name = "level " + std::to_string(k + 1);
        if (!read.title.empty()) name += " (" + read.title + ")";
        LevelCodes level;
        std::string why;
        if (convert_level(read, &level, &why)) {
            level.title = name;
            result.levels.push_back(level);
        } else {
            result.skipped.push_back(name + " skipped: it " + why);
        }
    }
    return result;
}

// Ground, bar ground and plain floor all fall to the default, so anything outside walls that is
// not a wall, target, block or start is written as floor.
static char xsb_of_code(int code)
{
    switch (code) {
    case TERRAIN_WALL: return XSB_WALL;
    case TERRAIN_TARGET: return XSB_TARGET;
    case OBJECT_BLOCK: return XSB_BLOCK;
    case LEVEL_CODE_START: return XSB_BALL;
    default: return XSB_FLOOR;
    }
}

std::string export_xsb(const std::vector<LevelCodes> &levels)
{
    std::string out;
    for (size_t k = 0; k < levels.size(); k++) {
        const LevelCodes &level = levels[k];
        Board board = board_from_codes(level);
        bool touches_edge = false;
        std::vector<bool> inside =
            reach_through_non_walls(board, board.ball, &touches_edge);
        Box box;
        for (int cell = 0; cell < BOARD_CELLS; cell++) {
            // With an open area or no ball, every cell that is not ground is shown. Otherwise only
            // the ball's area is shown. Each shown cell grows the box by itself and its walled
            // neighbours, so the enclosing walls and their corners fit.
            bool shown = touches_edge || board.ball < 0
                             ? level.codes[cell] != TERRAIN_GROUND &&
                                   level.codes[cell] != TERRAIN_BAR_GROUND
                             : inside[cell];
            if (!shown) continue;
            for (int next : cells_around(cell))
                if (next == cell || board.wall[next])
                    grow_box(&box, position_row(next), position_column(next));
        }
        if (k > 0) out += "\n";
        out += "; " +
               (level.title.empty() ? "level " + std::to_string(k + 1)
                                    : level.title) +
               "\n";
        // When nothing was shown, the box stays empty (bottom -1, top 0), so only the title line
        // is written.
        for (int row = box.top; row <= box.bottom; row++) {
            std::string line;
            for (int column = box.left; column <= box.right; column++) {
                int cell = record_position(column, row);
                // In an enclosed level, any cell outside the area that is not a wall is written as
                // floor. In an open level, every cell keeps its own code.
                line += inside[cell] || board.wall[cell] || touches_edge
                            ? xsb_of_code(level.codes[cell])
                            : XSB_FLOOR;
            }
            out += trim_right(line) + "\n";
        }
    }
    return out;
}
