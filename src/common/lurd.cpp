// The LURD notation of moves: reading a text of moves, finding the moves
// in a longer paste, and replaying moves on a board.
//
// Grammar. A text is a sequence of items, with blanks (space, tab, CR,
// LF, VT, FF) allowed before and after every item:
//   item  = [count] letter | [count] "(" item... ")"
//   letter: l u r d (a step left, up, right, down) or L U R D (the same
//           step pushing the block in front of the ball)
//   count: decimal digits, 1 to LURD_MOVE_LIMIT, no leading 0, written
//          directly before its letter or "(": "3l2U" is lllUU and
//          "2(lR)" is lRlR
// Groups may stand inside groups, LURD_GROUP_DEPTH deep.
//
// Failure rules. The text is refused as a whole, with one line saying
// why, when: it is longer than LURD_TEXT_LIMIT bytes; it holds no move;
// a byte is neither a letter, a digit, a parenthesis nor a blank; a count
// is 0, starts with 0, is above LURD_MOVE_LIMIT, or has no letter or "("
// right after it; a group is empty, not closed, closed with none open, or
// deeper than LURD_GROUP_DEPTH; the moves come to more than
// LURD_MOVE_LIMIT. Nothing is read in part.
#include "lurd.h"

#include "../board/level_number.h"

#include <algorithm>

static bool is_lurd_letter(char c)
{
    return direction_of_letter(c) != DIR_NONE;
}

static bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

static std::string at_byte(size_t at)
{
    return " at byte " + std::to_string(at + 1);
}

// A printable byte as itself, any other by its value.
static std::string describe_byte(char c, size_t at)
{
    if (c > ' ' && c < 127) return std::string("'") + c + "'" + at_byte(at);
    static const char HEX[] = "0123456789abcdef";
    unsigned char u = (unsigned char)c;
    return std::string("byte 0x") + HEX[u >> 4] + HEX[u & 15] + at_byte(at);
}

// Reads items up to the text's end (depth 0) or the ")" closing a group,
// appending their moves to *moves.
static bool read_items(const std::string &text, size_t *pos, int depth,
                       std::string *moves, std::string *why)
{
    size_t &p = *pos;
    for (;;) {
        while (p < text.size() && is_level_space(text[p])) p++;
        if (p == text.size()) {
            if (depth > 0) *why = "a group is not closed";
            return depth == 0;
        }
        char c = text[p];
        if (c == ')') {
            if (depth == 0) {
                *why = "a ) closes no group" + at_byte(p);
                return false;
            }
            p++;
            return true;
        }
        size_t count = 1;
        if (is_digit(c)) {
            if (c == '0') {
                *why = "a count of 0 or starting with 0" + at_byte(p);
                return false;
            }
            count = 0;
            while (p < text.size() && is_digit(text[p])) {
                count = count * 10 + (size_t)(text[p++] - '0');
                if (count > LURD_MOVE_LIMIT) {
                    *why = "a count above " + std::to_string(LURD_MOVE_LIMIT);
                    return false;
                }
            }
            if (p == text.size() ||
                (!is_lurd_letter(text[p]) && text[p] != '(')) {
                *why = "a count with no move right after it";
                return false;
            }
            c = text[p];
        }
        std::string group;
        if (is_lurd_letter(c)) {
            group = std::string(1, c);
            p++;
        } else if (c == '(') {
            if (depth == LURD_GROUP_DEPTH) {
                *why = "groups nested deeper than " +
                       std::to_string(LURD_GROUP_DEPTH);
                return false;
            }
            size_t open = p++;
            if (!read_items(text, &p, depth + 1, &group, why)) return false;
            if (group.empty()) {
                *why = "an empty group" + at_byte(open);
                return false;
            }
        } else {
            *why = describe_byte(c, p) + " is no move";
            return false;
        }
        if (group.size() > (LURD_MOVE_LIMIT - moves->size()) / count) {
            *why = "more than " + std::to_string(LURD_MOVE_LIMIT) + " moves";
            return false;
        }
        for (size_t k = 0; k < count; k++) *moves += group;
    }
}

bool read_lurd(const std::string &text, std::string *moves, std::string *why)
{
    moves->clear();
    why->clear();
    bool read = false;
    if (text.size() > LURD_TEXT_LIMIT) {
        *why = "longer than " + std::to_string(LURD_TEXT_LIMIT) + " bytes";
    } else {
        size_t pos = 0;
        read = read_items(text, &pos, 0, moves, why);
        if (read && moves->empty()) {
            *why = "no moves";
            read = false;
        }
    }
    if (!read) moves->clear();
    return read;
}

// A line of moves alone: letters, counts, groups and blanks, one letter
// at least. Rows of a level always hold a wall, so none of them is one.
static bool is_lurd_line(const std::string &line)
{
    bool letter = false;
    for (char c : line) {
        if (is_lurd_letter(c))
            letter = true;
        else if (!is_digit(c) && c != '(' && c != ')' && !is_level_space(c))
            return false;
    }
    return letter;
}

static bool is_blank_line(const std::string &line)
{
    return std::all_of(line.begin(), line.end(), is_level_space);
}

LurdInText find_lurd_in_text(const std::string &text)
{
    LurdInText found;
    found.moves_only = true;
    bool in_run = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool moves = is_lurd_line(line);
        if (moves && in_run)
            found.runs.back() += "\n" + line;
        else if (moves)
            found.runs.push_back(line);
        else if (!is_blank_line(line))
            found.moves_only = false;
        in_run = moves;
        start = end + 1;
    }
    if (found.runs.empty()) found.moves_only = false;
    return found;
}

bool replay_moves(const Board &board, const std::string &moves, Board *end,
                  int *pushes)
{
    const int cells = count_cells(board);
    if ((int)board.wall.size() != cells || (int)board.target.size() != cells)
        return false;
    std::vector<bool> occupied((size_t)cells, false);
    for (int cell : board.blocks)
        if (cell >= 0 && cell < cells) occupied[(size_t)cell] = true;
    int ball = board.ball;
    *pushes = 0;
    // A step is taken by column and row, so none wraps round an edge.
    auto next_of = [&](int cell, int direction) {
        int column = cell % board.columns + DIRECTION_COLUMN_STEP[direction];
        int row = cell / board.columns + DIRECTION_ROW_STEP[direction];
        if (column < 0 || row < 0 || column >= board.columns ||
            row >= board.rows)
            return -1;
        return row * board.columns + column;
    };
    for (char letter : moves) {
        int direction = direction_of_letter(letter);
        if (direction == DIR_NONE || ball < 0 || ball >= cells) return false;
        int next = next_of(ball, direction);
        if (next < 0 || board.wall[(size_t)next]) return false;
        bool push = letter == DIR_PUSH_LETTER[direction];
        if (occupied[(size_t)next] != push) return false;
        if (push) {
            int beyond = next_of(next, direction);
            if (beyond < 0 || board.wall[(size_t)beyond] ||
                occupied[(size_t)beyond])
                return false;
            occupied[(size_t)next] = false;
            occupied[(size_t)beyond] = true;
            ++*pushes;
        }
        ball = next;
    }
    *end = board;
    end->ball = ball;
    end->blocks.clear();
    for (int cell = 0; cell < cells; cell++)
        if (occupied[(size_t)cell]) end->blocks.push_back(cell);
    return true;
}

bool board_solved(const Board &board)
{
    int targets =
        (int)std::count(board.target.begin(), board.target.end(), true);
    for (int cell : board.blocks)
        if (!board.target[cell]) return false;
    return targets == (int)board.blocks.size();
}
