// The reader of the common text format in which players share levels; the
// game, the solver's tools and the tests all read levels through it.
//
// Grammar (line by line; a line ends at LF, a CR before it is dropped,
// trailing blanks and tabs do not count):
//   board line   only the characters  # $ . * @ + space - _  | and digits,
//                with at least one #. `#` wall, `$` block, `.` target,
//                `*` block on a target, `@` ball, `+` ball on a target;
//                space, `-` and `_` are floor. A count of digits repeats
//                the character after it (`4#` is `####`), and `|` ends a
//                row inside the line, so a whole level may stand on one.
//   level        consecutive board lines. Any other line ends it: blank
//                lines and comment lines keep levels apart.
//   ; NAME       names the next level; the `;` lines before it since the
//                last level are that level's notes.
//   Title: T     before the first level, the collection's title; after a
//                level, that level's title (when it has none yet).
//   Author: A    the same, for the author.
//   Comment: C   after a level, adds a line to that level's comment.
//   Keys are read in any case; every other line is a comment and ignored.
//
// Limits: a level is at most MOST_BOARD_COLUMNS by MOST_BOARD_ROWS cells
// (64 by 64), walls included, counted from each row's first character; a
// file holds at most MOST_LEVELS levels (20,000) and, read from disk, at most
// MOST_FILE_BYTES (16 MB). A UTF-8 byte-order mark before the first line is
// skipped.
//
// Failure rules: nothing in the bytes stops the reading. A level that
// cannot be solved stays in the collection with solvable false and `why`
// saying, in one line, the first reason found:
//   a count with nothing to repeat or of zero, a row past the 64th cell or a
//   65th row: the board is not read past it (the reason names the one limit,
//   64x64); no ball or more than one; the ball's area not closed by walls; a
//   block or target outside the ball's area; no block; blocks and targets in
//   different numbers. A block on a target outside the ball's area is read
//   as wall (it never moves and is home already).
// A solvable level wider or taller than the visible area of the game's board
// (16 by 11 cells with the walls) is not `playable` on that board: the game
// plays it fitted on a board of its own, and `why` tells the level tools,
// whose records hold the game's board, that it is larger.
// Levels past the MOST_LEVELS-th are not read: a level costs the reader far
// more memory than its few bytes of text, so a file of a million one-line
// levels would otherwise take gigabytes.
// A level that fits the game's 18 by 13 board is centred on it as the game
// places it: in the visible area when it fits there, on the whole board
// otherwise (on_game_board). A larger one is kept on a board of its own
// size. Work and memory grow with the input's size alone.
#include "solve.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char ROW_BREAK = '|';
const std::string BOARD_CHARACTERS = std::string{XSB_WALL,
                                                 XSB_BLOCK,
                                                 XSB_TARGET,
                                                 XSB_BLOCK_ON_TARGET,
                                                 XSB_BALL,
                                                 XSB_BALL_ON_TARGET,
                                                 XSB_FLOOR,
                                                 XSB_FLOOR_DASH,
                                                 XSB_FLOOR_UNDERSCORE,
                                                 ROW_BREAK} +
                                     "0123456789"; // run lengths

// A UTF-8 byte-order mark, which some editors write before the first line.
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// The largest collections players share hold a few thousand levels.
constexpr size_t MOST_LEVELS = 20000;
// A whole collection of thousands of levels is a few megabytes.
constexpr size_t MOST_FILE_BYTES = 16u << 20;

struct Reading {
    Collection collection;
    bool in_board = false;
    std::string next_name;               // a `;` line waiting for its level
    std::vector<std::string> next_notes; // the `;` lines before it
};

std::string trim(const std::string &line)
{
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

bool is_board_line(const std::string &line)
{
    return line.find(XSB_WALL) != std::string::npos &&
           line.find_first_not_of(BOARD_CHARACTERS) == std::string::npos;
}

// The text after `key` (lower case, with its colon) when the line starts
// with it in any case.
bool take_key(const std::string &line, const char *key, std::string *value)
{
    size_t length = std::char_traits<char>::length(key);
    if (line.size() < length) return false;
    for (size_t i = 0; i < length; i++) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != key[i]) return false;
    }
    *value = trim(line.substr(length));
    return true;
}

void refuse(CollectionLevel *level, const std::string &why)
{
    if (level->why.empty()) level->why = why;
}

// The one limit on a level's size, named in every refusal for it.
std::string size_limit()
{
    return std::to_string(MOST_BOARD_COLUMNS) + "x" +
           std::to_string(MOST_BOARD_ROWS);
}

std::string too_wide()
{
    return "is wider than " + std::to_string(MOST_BOARD_COLUMNS) +
           " cells, larger than the " + size_limit() + " a level may be";
}

std::string too_tall()
{
    return "is taller than " + std::to_string(MOST_BOARD_ROWS) +
           " rows, larger than the " + size_limit() + " a level may be";
}

// Adds one board line to the level, runs expanded and `|` splitting rows.
void add_board_line(CollectionLevel *level, const std::string &line)
{
    if (!level->why.empty()) return; // an earlier line was refused
    if (level->rows.size() >= MOST_BOARD_ROWS) {
        refuse(level, too_tall());
        return;
    }
    level->rows.emplace_back();
    size_t count = 0;
    bool counting = false;
    for (char c : line) {
        if (c >= '0' && c <= '9') {
            count = std::min(count * 10 + (size_t)(c - '0'),
                             (size_t)MOST_BOARD_COLUMNS + 1);
            counting = true;
            continue;
        }
        if (c == ROW_BREAK) {
            if (counting) {
                refuse(level, "has a count before a row break");
                return;
            }
            if (level->rows.size() >= MOST_BOARD_ROWS) {
                refuse(level, too_tall());
                return;
            }
            level->rows.emplace_back();
            continue;
        }
        if (counting && count == 0) {
            refuse(level, "has a run of zero cells");
            return;
        }
        size_t times = counting ? count : 1;
        std::string &row = level->rows.back();
        if (row.size() + times > (size_t)MOST_BOARD_COLUMNS) {
            refuse(level, too_wide());
            return;
        }
        row.append(times, c == XSB_FLOOR_DASH || c == XSB_FLOOR_UNDERSCORE
                              ? XSB_FLOOR
                              : c);
        count = 0;
        counting = false;
    }
    if (counting) refuse(level, "has a count with nothing after it");
}

void read_text_line(Reading *reading, const std::string &line)
{
    Collection &collection = reading->collection;
    CollectionLevel *last =
        collection.levels.empty() ? nullptr : &collection.levels.back();
    std::string text = trim(line), value;
    if (!text.empty() && text[0] == ';') {
        if (!reading->next_name.empty())
            reading->next_notes.push_back(reading->next_name);
        reading->next_name = trim(text.substr(1));
    } else if (take_key(text, "title:", &value)) {
        if (!last)
            collection.title =
                collection.title.empty() ? value : collection.title;
        else if (last->title.empty())
            last->title = value;
    } else if (take_key(text, "author:", &value)) {
        if (!last)
            collection.author =
                collection.author.empty() ? value : collection.author;
        else if (last->author.empty())
            last->author = value;
    } else if (take_key(text, "comment:", &value) && last && !value.empty()) {
        last->comment += (last->comment.empty() ? "" : "\n") + value;
    }
}

struct Area {
    int top = 0, left = 0, bottom = -1, right = -1;
};

char cell_at(const CollectionLevel &level, int row, int column)
{
    const std::string &text = level.rows[(size_t)row];
    return (size_t)column < text.size() ? text[(size_t)column] : XSB_FLOOR;
}

// Checks the rows and places the level: centred on the game's board when it
// fits there, on a board of its own size otherwise.
void place_level(CollectionLevel *level)
{
    if (!level->why.empty()) return;
    Area area;
    for (int r = 0; r < (int)level->rows.size(); r++)
        for (int c = 0; c < (int)level->rows[(size_t)r].size(); c++) {
            if (cell_at(*level, r, c) == XSB_FLOOR) continue;
            if (area.bottom < area.top) {
                area = {r, c, r, c};
                continue;
            }
            area.top = std::min(area.top, r);
            area.bottom = std::max(area.bottom, r);
            area.left = std::min(area.left, c);
            area.right = std::max(area.right, c);
        }
    int width = area.right - area.left + 1, height = area.bottom - area.top + 1;
    bool on_game_board = width <= BOARD_COLUMNS && height <= BOARD_ROWS;
    // Larger than the screen shows: placed for the tools to solve, but not
    // to be played.
    bool on_screen = width <= VISIBLE_COLUMNS && height <= VISIBLE_ROWS;
    std::string size_why;
    if (!on_screen)
        size_why = "is " + std::to_string(width) + "x" +
                   std::to_string(height) + ", larger than the " +
                   std::to_string(VISIBLE_COLUMNS) + "x" +
                   std::to_string(VISIBLE_ROWS) + " the screen shows";
    Board board = on_game_board ? Board() : make_board(width, height);
    int first_column = 0, first_row = 0;
    if (on_screen) {
        first_column = VISIBLE_FIRST_COLUMN + (VISIBLE_COLUMNS - width) / 2;
        first_row = VISIBLE_FIRST_ROW + (VISIBLE_ROWS - height) / 2;
    } else if (on_game_board) {
        first_column = (BOARD_COLUMNS - width) / 2;
        first_row = (BOARD_ROWS - height) / 2;
    }
    const int cells = count_cells(board);
    std::vector<char> drawn((size_t)cells, XSB_FLOOR);
    int balls = 0, blocks = 0, targets = 0;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            char cell = cell_at(*level, area.top + r, area.left + c);
            int at = (first_row + r) * board.columns + first_column + c;
            drawn[(size_t)at] = cell;
            board.wall[(size_t)at] = cell == XSB_WALL;
            board.target[(size_t)at] = cell == XSB_TARGET ||
                                       cell == XSB_BLOCK_ON_TARGET ||
                                       cell == XSB_BALL_ON_TARGET;
            targets += board.target[(size_t)at];
            if (cell == XSB_BLOCK || cell == XSB_BLOCK_ON_TARGET) {
                board.blocks.push_back(at);
                blocks++;
            }
            if (cell == XSB_BALL || cell == XSB_BALL_ON_TARGET) {
                board.ball = at;
                balls++;
            }
        }
    if (balls != 1) {
        level->why = balls == 0 ? "has no ball" : "has more than one ball";
        return;
    }
    board.ball_starts = 1;

    // Everything around the area is floor, so reaching its edge (or the
    // board's) means the walls have a gap.
    std::vector<bool> inside = inside_walls(board);
    for (int cell = 0; cell < cells; cell++) {
        int column = cell % board.columns, row = cell / board.columns;
        if (inside[(size_t)cell] &&
            (column < first_column || row < first_row ||
             column >= first_column + width || row >= first_row + height ||
             column == 0 || row == 0 || column == board.columns - 1 ||
             row == board.rows - 1)) {
            level->why = "is not enclosed by walls around the ball";
            return;
        }
    }
    // A block on its target where the ball never goes can never move and is
    // home already: players draw such pieces as ornaments of the walls, and
    // they expect the level played as the rest of it reads.
    for (int cell = 0; cell < cells; cell++) {
        if (inside[(size_t)cell] || drawn[(size_t)cell] != XSB_BLOCK_ON_TARGET)
            continue;
        drawn[(size_t)cell] = XSB_WALL;
        board.wall[(size_t)cell] = true;
        board.target[(size_t)cell] = false;
        board.blocks.erase(
            std::find(board.blocks.begin(), board.blocks.end(), cell));
        blocks--;
        targets--;
    }
    level->board = board;
    level->on_game_board = on_game_board;
    for (int cell = 0; cell < cells; cell++)
        if (!inside[(size_t)cell] && drawn[(size_t)cell] != XSB_FLOOR &&
            drawn[(size_t)cell] != XSB_WALL) {
            level->why = "has a block or target outside the walls";
            return;
        }
    if (blocks == 0) {
        level->why = "has no block";
        return;
    }
    if (blocks != targets) {
        level->why = "has " + std::to_string(blocks) + " blocks and " +
                     std::to_string(targets) + " targets";
        return;
    }
    level->solvable = true;
    level->why = size_why;
    level->playable = size_why.empty();
}

} // namespace

Board make_board(int columns, int rows)
{
    Board board;
    board.columns = columns;
    board.rows = rows;
    board.wall.assign((size_t)(columns * rows), false);
    board.target.assign((size_t)(columns * rows), false);
    return board;
}

std::vector<bool> inside_walls(const Board &board)
{
    const int cells = count_cells(board);
    std::vector<bool> inside((size_t)cells, false);
    if (board.ball < 0 || board.ball >= cells || board.wall[(size_t)board.ball])
        return inside;
    std::vector<int> stack = {board.ball};
    inside[(size_t)board.ball] = true;
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        int column = cell % board.columns, row = cell / board.columns;
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next_column = column + DIRECTION_COLUMN_STEP[d];
            int next_row = row + DIRECTION_ROW_STEP[d];
            if (next_column < 0 || next_row < 0 ||
                next_column >= board.columns || next_row >= board.rows)
                continue;
            int next = next_row * board.columns + next_column;
            if (inside[(size_t)next] || board.wall[(size_t)next]) continue;
            inside[(size_t)next] = true;
            stack.push_back(next);
        }
    }
    return inside;
}

std::vector<std::string> draw_board_rows(const Board &board)
{
    int top = board.rows, left = board.columns, bottom = -1, right = -1;
    for (int cell = 0; cell < count_cells(board); cell++) {
        if (!board.wall[(size_t)cell]) continue;
        top = std::min(top, cell / board.columns);
        bottom = std::max(bottom, cell / board.columns);
        left = std::min(left, cell % board.columns);
        right = std::max(right, cell % board.columns);
    }
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; row++) {
        std::string text;
        for (int column = left; column <= right; column++) {
            int cell = row * board.columns + column;
            bool block = std::find(board.blocks.begin(), board.blocks.end(),
                                   cell) != board.blocks.end();
            bool target = board.target[(size_t)cell];
            char c = board.wall[(size_t)cell] ? XSB_WALL : XSB_FLOOR;
            if (block)
                c = target ? XSB_BLOCK_ON_TARGET : XSB_BLOCK;
            else if (cell == board.ball)
                c = target ? XSB_BALL_ON_TARGET : XSB_BALL;
            else if (target)
                c = XSB_TARGET;
            text += c;
        }
        rows.push_back(text);
    }
    return rows;
}

Collection read_collection(const char *bytes, size_t size)
{
    Reading reading;
    size_t start = 0;
    if (size >= BYTE_ORDER_MARK.size() &&
        BYTE_ORDER_MARK.compare(0, std::string::npos, bytes,
                                BYTE_ORDER_MARK.size()) == 0)
        start = BYTE_ORDER_MARK.size();
    while (start < size) {
        size_t end = start;
        while (end < size && bytes[end] != '\n') end++;
        std::string line(bytes + start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' ||
                                 line.back() == '\t'))
            line.pop_back();
        if (is_board_line(line)) {
            if (!reading.in_board) {
                if (reading.collection.levels.size() == MOST_LEVELS) break;
                reading.collection.levels.emplace_back();
                reading.collection.levels.back().title = reading.next_name;
                reading.collection.levels.back().notes.swap(reading.next_notes);
                reading.next_notes.clear();
                reading.next_name.clear();
            }
            reading.in_board = true;
            add_board_line(&reading.collection.levels.back(), line);
            continue;
        }
        reading.in_board = false;
        read_text_line(&reading, line);
    }
    for (CollectionLevel &level : reading.collection.levels)
        place_level(&level);
    return reading.collection;
}

bool read_collection_file(const std::string &path, Collection *collection,
                          std::string *why)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *why = std::strerror(errno);
        return false;
    }
    std::string bytes;
    char chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 &&
           bytes.size() <= MOST_FILE_BYTES)
        bytes.append(chunk, got);
    bool failed = std::ferror(file) != 0;
    int error = errno;
    std::fclose(file);
    if (failed) {
        *why = std::strerror(error);
        return false;
    }
    if (bytes.size() > MOST_FILE_BYTES) {
        *why = "larger than " + std::to_string(MOST_FILE_BYTES >> 20) + " MB";
        return false;
    }
    *collection = read_collection(bytes.data(), bytes.size());
    return true;
}

int count_playable_levels(const Collection &collection)
{
    return (int)std::count_if(
        collection.levels.begin(), collection.levels.end(),
        [](const CollectionLevel &level) { return level.playable; });
}
