// Reading and writing mapy.txt records, and turning codes into a board.
#include "level_number.h"
#include "levels_core.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Reads BOARD_CELLS numbers in cell order, each read advancing pos. The first failure stops the
// read with ok false, naming the 1-based number and its row and column. The codes read before it
// stay in read.level. Values are not range-checked here.
RecordRead parse_record(const char *record, size_t size)
{
    RecordRead read;
    size_t pos = 0;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        int value = 0;
        // The message tells the two failures apart: pos at the end of the record means the number
        // is missing, anything else means it did not read as a 32-bit integer.
        if (!read_level_number(record, size, &pos, &value)) {
            read.error =
                "number " + std::to_string(cell + 1) + " of " +
                std::to_string(BOARD_CELLS) +
                (pos >= size ? " missing" : " is not a 32-bit integer") +
                " (row " + std::to_string(position_row(cell)) + ", column " +
                std::to_string(position_column(cell)) + ")";
            return read;
        }
        read.level.codes[cell] = value;
    }
    read.ok = true;
    return read;
}

std::vector<RecordRead> parse_level_file(const std::string &bytes,
                                         size_t *trailing_bytes)
{
    std::vector<RecordRead> records;
    // Only whole records are parsed. If a record is 730 bytes, 1500 bytes give 2 records and 40
    // trailing bytes.
    size_t count = bytes.size() / LEVEL_RECORD_BYTES;
    for (size_t k = 0; k < count; k++) {
        records.push_back(parse_record(bytes.data() + k * LEVEL_RECORD_BYTES,
                                       LEVEL_RECORD_BYTES));
        // The title is 1-based and is set even on records that failed to parse.
        records.back().level.title = "level " + std::to_string(k + 1);
    }
    // trailing_bytes may be null when the caller does not need the count.
    if (trailing_bytes) *trailing_bytes = bytes.size() % LEVEL_RECORD_BYTES;
    return records;
}

// Writes each cell as one digit and two spaces. Each row ends with CRLF, and a blank CRLF ends the
// record. The record is built locally and appended only once every code passes, so a failure
// leaves *out untouched.
bool format_record(const LevelCodes &level, std::string *out)
{
    std::string record;
    record.reserve(LEVEL_RECORD_BYTES);
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int column = 0; column < BOARD_COLUMNS; column++) {
            int code = level.codes[record_position(column, row)];
            if (code < 0 || code > LEVEL_CODE_LARGEST) return false;
            record += (char)('0' + code);
            record += "  ";
        }
        record += "\r\n";
    }
    record += "\r\n";
    out->append(record);
    return true;
}

bool read_whole_file(const std::string &path, std::string *bytes)
{
    // Binary mode keeps CRLF bytes as they are, which the fixed record size in parse_level_file
    // depends on.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *bytes = buffer.str();
    return true;
}

// Written beside under a temporary name, then renamed over, so a crash or a
// full disk never leaves half a file where a whole one stood.
bool write_whole_file(const std::string &path, const std::string &bytes)
{
    // Any existing file with the .new name is truncated and overwritten.
    std::string beside = path + ".new";
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), (std::streamsize)bytes.size());
        out.flush();
        // flush surfaces write errors before the rename. On failure the partial temporary file is
        // removed and the target is left as it was.
        if (!out) {
            out.close();
            std::remove(beside.c_str());
            return false;
        }
    }
    if (std::rename(beside.c_str(), path.c_str()) != 0) {
        std::remove(beside.c_str());
        return false;
    }
    return true;
}

// Each cell has a single code, so a block cell is never also marked as a target. The first start
// cell in cell order sets ball while ball is still negative; ball_starts counts every start cell.
Board board_from_codes(const LevelCodes &level)
{
    Board board;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        int code = level.codes[cell];
        board.wall[cell] = code == TERRAIN_WALL;
        board.target[cell] = code == TERRAIN_TARGET;
        if (code == OBJECT_BLOCK) board.blocks.push_back(cell);
        if (code == LEVEL_CODE_START) {
            if (board.ball < 0) board.ball = cell;
            board.ball_starts++;
        }
    }
    return board;
}

std::vector<bool> reach_through_non_walls(const Board &board, int from,
                                          bool *touches_edge)
{
    std::vector<bool> seen(BOARD_CELLS, false);
    *touches_edge = false;
    // An off-board or wall start returns nothing reached, with touches_edge false.
    if (from < 0 || from >= BOARD_CELLS || board.wall[from]) return seen;
    std::vector<int> stack = {from};
    seen[from] = true;
    while (!stack.empty()) {
        int cell = stack.back();
        stack.pop_back();
        int column = position_column(cell), row = position_row(cell);
        if (column == 0 || row == 0 || column == BOARD_COLUMNS - 1 ||
            row == BOARD_ROWS - 1) {
            // The board ends here; the ball could walk off it.
            *touches_edge = true;
            // Edge cells are marked and flag the edge but are not expanded, so cell +
            // POSITION_STEP below never leaves the board.
            continue;
        }
        for (int d = DIR_RIGHT; d <= DIR_DOWN; d++) {
            int next = cell + POSITION_STEP[d];
            if (!board.wall[next] && !seen[next]) {
                seen[next] = true;
                stack.push_back(next);
            }
        }
    }
    return seen;
}
