// Conversion between mapy.txt levels and the common Sokoban text format,
// so levels can be drawn in any text editor or xsb-aware tool.
#include "levels_core.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr char XSB_WALL = '#';
constexpr char XSB_BLOCK = '$';
constexpr char XSB_TARGET = '.';
constexpr char XSB_BLOCK_ON_TARGET = '*';
constexpr char XSB_BALL = '@';
constexpr char XSB_BALL_ON_TARGET = '+';
constexpr char XSB_FLOOR = ' ';
const std::string XSB_BOARD_CHARACTERS = "#$.*@+ -_";
const std::string XSB_TITLE_KEY = "title:";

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

std::string trim_right(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' ||
                             line.back() == '\t'))
        line.pop_back();
    return line;
}

std::string trim(const std::string &line)
{
    size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? "" : trim_right(line.substr(first));
}

bool is_board_line(const std::string &line)
{
    if (line.find(XSB_WALL) == std::string::npos) return false;
    return line.find_first_not_of(XSB_BOARD_CHARACTERS) == std::string::npos;
}

char cell_of(const std::vector<std::string> &rows, int row, int column)
{
    if (row < 0 || row >= (int)rows.size() || column < 0 ||
        column >= (int)rows[row].size())
        return XSB_FLOOR;
    char c = rows[row][column];
    return c == '-' || c == '_' ? XSB_FLOOR : c;
}

} // namespace

bool place_xsb_rows(const std::vector<std::string> &rows, LevelCodes *level,
                    std::string *why)
{
    int height = (int)rows.size(), width = 0;
    for (const std::string &row : rows) width = std::max(width, (int)row.size());

    int balls = 0, ball_row = 0, ball_column = 0;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            char cell = cell_of(rows, r, c);
            if (cell == XSB_BLOCK_ON_TARGET || cell == XSB_BALL_ON_TARGET) {
                *why = std::string("has a ") +
                       (cell == XSB_BALL_ON_TARGET ? "ball" : "block") +
                       " on a target, which the level file cannot hold";
                return false;
            }
            if (cell == XSB_BALL) {
                balls++;
                ball_row = r;
                ball_column = c;
            }
        }
    if (balls != 1) {
        *why = balls == 0 ? "has no ball" : "has more than one ball";
        return false;
    }

    // The inside is what the ball can walk to; reaching past the drawn
    // rows means the walls have a gap.
    std::vector<std::vector<bool>> inside(height, std::vector<bool>(width, false));
    std::vector<std::pair<int, int>> stack = {{ball_row, ball_column}};
    inside[ball_row][ball_column] = true;
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int nr = r + DIRECTION_ROW_STEP[d], nc = c + DIRECTION_COLUMN_STEP[d];
            if (nr < 0 || nc < 0 || nr >= height || nc >= width) {
                *why = "is not enclosed by walls";
                return false;
            }
            if (inside[nr][nc] || cell_of(rows, nr, nc) == XSB_WALL) continue;
            inside[nr][nc] = true;
            stack.push_back({nr, nc});
        }
    }

    Box box;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            char cell = cell_of(rows, r, c);
            if (!inside[r][c] && (cell == XSB_BLOCK || cell == XSB_TARGET)) {
                *why = "has a block or target outside the walls";
                return false;
            }
            if (inside[r][c] || cell == XSB_WALL) grow_box(&box, r, c);
        }
    int box_width = box.right - box.left + 1, box_height = box.bottom - box.top + 1;
    if (box_width > VISIBLE_COLUMNS || box_height > VISIBLE_ROWS) {
        *why = "is " + std::to_string(box_width) + "x" +
               std::to_string(box_height) + ", larger than the " +
               std::to_string(VISIBLE_COLUMNS) + "x" +
               std::to_string(VISIBLE_ROWS) + " the screen shows";
        return false;
    }

    int first_column = VISIBLE_FIRST_COLUMN + (VISIBLE_COLUMNS - box_width) / 2;
    int first_row = VISIBLE_FIRST_ROW + (VISIBLE_ROWS - box_height) / 2;
    level->codes.fill(TERRAIN_GROUND);
    for (int column = 0; column < BOARD_COLUMNS; column++)
        level->codes[record_position(column, 0)] = TERRAIN_BAR_GROUND;
    for (int r = box.top; r <= box.bottom; r++)
        for (int c = box.left; c <= box.right; c++) {
            int cell = record_position(first_column + c - box.left,
                                  first_row + r - box.top);
            char xsb = cell_of(rows, r, c);
            if (xsb == XSB_WALL) level->codes[cell] = TERRAIN_WALL;
            if (!inside[r][c]) continue;
            level->codes[cell] = xsb == XSB_TARGET ? TERRAIN_TARGET
                               : xsb == XSB_BLOCK  ? OBJECT_BLOCK
                               : xsb == XSB_BALL   ? LEVEL_CODE_START
                                                   : TERRAIN_FLOOR;
        }
    std::vector<Issue> issues = validate_level(*level);
    for (const Issue &issue : issues)
        if (issue.kind == IssueKind::error) {
            *why = issue.text;
            return false;
        }
    return true;
}

XsbImport import_xsb(const std::string &text)
{
    struct RawLevel {
        std::vector<std::string> rows;
        std::string title;
    };
    std::vector<RawLevel> raw;
    std::istringstream in(text);
    std::string line, pending_title;
    bool in_board = false;
    while (std::getline(in, line)) {
        line = trim_right(line);
        if (is_board_line(line)) {
            if (!in_board) raw.push_back({{}, pending_title});
            pending_title.clear();
            in_board = true;
            raw.back().rows.push_back(line);
            continue;
        }
        in_board = false;
        std::string text_line = trim(line);
        std::string lower = text_line;
        // tolower takes an unsigned char's value; UTF-8 bytes of a title are
        // negative as plain char.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return (char)std::tolower(c); });
        if (!text_line.empty() && text_line[0] == ';') {
            pending_title = trim(text_line.substr(1));
        } else if (lower.rfind(XSB_TITLE_KEY, 0) == 0) {
            // A title line below a board names that board, as most
            // collections write it; above a board it names the next one.
            std::string title = trim(text_line.substr(XSB_TITLE_KEY.size()));
            if (!raw.empty() && raw.back().title.empty() && pending_title.empty())
                raw.back().title = title;
            else
                pending_title = title;
        }
    }

    XsbImport result;
    for (size_t k = 0; k < raw.size(); k++) {
        std::string name = "level " + std::to_string(k + 1);
        if (!raw[k].title.empty()) name += " (" + raw[k].title + ")";
        LevelCodes level;
        std::string why;
        if (place_xsb_rows(raw[k].rows, &level, &why)) {
            level.title = name;
            result.levels.push_back(level);
        } else {
            result.skipped.push_back(name + " skipped: it " + why);
        }
    }
    return result;
}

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
        std::vector<bool> inside = reach_through_non_walls(board, board.ball,
                                                           &touches_edge);
        Box box;
        for (int cell = 0; cell < BOARD_CELLS; cell++) {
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
        out += "; " + (level.title.empty() ? "level " + std::to_string(k + 1)
                                           : level.title) + "\n";
        for (int row = box.top; row <= box.bottom; row++) {
            std::string line;
            for (int column = box.left; column <= box.right; column++) {
                int cell = record_position(column, row);
                line += inside[cell] || board.wall[cell] || touches_edge
                            ? xsb_of_code(level.codes[cell])
                            : XSB_FLOOR;
            }
            out += trim_right(line) + "\n";
        }
    }
    return out;
}
