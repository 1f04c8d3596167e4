// Shared fixtures for the unit tests.
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// Paints a text picture onto a cleared board: each character sets its cell's terrain, '$' and '*'
// also put a block there, and '@' places the ball on floor.
void set_board(const std::vector<std::string> &rows, int left, int top)
{
    clear_board(BOARD_COLUMNS, BOARD_ROWS);
    for (size_t y = 0; y < rows.size(); y++) {
        for (size_t x = 0; x < rows[y].size(); x++) {
            int column = left + (int)x, row = top + (int)y;
            int i = board_cell(column, row);
            char ch = rows[y][x];
            // Any character not listed, including ' ', '$' and '@', becomes floor.
            game.play.terrain[i] = ch == '#'                  ? TERRAIN_WALL
                                   : ch == '-'                ? TERRAIN_GROUND
                                   : (ch == '.' || ch == '*') ? TERRAIN_TARGET
                                                              : TERRAIN_FLOOR;
            if (ch == '$' || ch == '*') game.play.objects[i] = OBJECT_BLOCK;
            // target_count grows by one for each '.' or '*' painted.
            if (game.play.terrain[i] == TERRAIN_TARGET) game.target_count++;
            if (ch == '@') {
                game.play.ball_column = column;
                game.play.ball_row = row;
            }
        }
    }
}

// Reads the board back in set_board's characters, so a picture painted at the same left and top
// comes back as drawn, '-' ground included.
std::vector<std::string> board_picture(int left, int top, int width, int height)
{
    int pc = game.play.ball_column, pr = game.play.ball_row;
    std::vector<std::string> rows;
    for (int row = top; row < top + height; row++) {
        std::string line;
        for (int column = left; column < left + width; column++) {
            int t = terrain_at(column, row), o = object_at(column, row);
            char ch = t == TERRAIN_WALL     ? '#'
                      : t == TERRAIN_TARGET ? '.'
                      : t == TERRAIN_GROUND ? '-'
                                            : ' ';
            // Layered order: terrain first, then a block over it, then the ball over both, so the
            // ball's cell shows '@' whatever lies beneath it.
            if (o == OBJECT_BLOCK) ch = t == TERRAIN_TARGET ? '*' : '$';
            if (column == pc && row == pr) ch = '@';
            line += ch;
        }
        rows.push_back(line);
    }
    return rows;
}

// 13 lines of 18 digits, two blanks after each, CR LF, then an empty CR
// LF line.
std::string make_record(const std::vector<std::string> &rows)
{
    std::string record;
    // Always BOARD_ROWS lines of BOARD_COLUMNS cells at three bytes a cell; rows or characters
    // beyond that size are dropped.
    for (int r = 0; r < BOARD_ROWS; r++) {
        for (int c = 0; c < BOARD_COLUMNS; c++) {
            char digit = r < (int)rows.size() && c < (int)rows[r].size()
                             ? rows[r][c]
                             : '0';
            record += digit;
            record += "  ";
        }
        record += "\r\n";
    }
    record += "\r\n";
    return record;
}

static std::string history_letters(bool pushes_only)
{
    std::string letters;
    for (const PlayedMove &move : game.play.history) {
        // The direction code indexes the string, so codes 1 to 4 give P, L, G and D, and 0 gives
        // '?'.
        char letter = "?PLGD"[move.direction];
        letters += pushes_only && !move.push ? '-' : letter;
    }
    return letters;
}

std::string move_history()
{
    return history_letters(false);
}

std::string push_history()
{
    return history_letters(true);
}

// Every key and button up, as the next poll finds them: a key held again
// after this is a new press.
void release_all_keys()
{
    game.input = InputState{};
    game.mouse_buttons = 0;
    work_out_presses();
}

void hold_arrow(int direction)
{
    game.input.arrow[direction] = true;
}

void reset_move_state()
{
    stop_move();
    clear_history();
    stop_walk();
}

int run_move()
{
    int iterations = 0;
    // A do-while, so at least one frame runs even when the ball is at rest on entry; after 1000
    // iterations it stops and returns 1000.
    do {
        run_frame();
        iterations++;
    } while (game.play.frame != 0 && iterations < 1000);
    return iterations;
}

ScratchFolder::ScratchFolder()
{
    char here[4096];
    // If the working folder can't be read, the destructor goes back to '/' instead.
    previous = getcwd(here, sizeof here) ? here : "/";
    char pattern[] = "/tmp/doduveza-test-XXXXXX";
    // mkdtemp fills in the XXXXXX of the local array and creates the folder; `path` keeps a copy
    // beyond the array's lifetime.
    path = mkdtemp(pattern);
    // Aborting here keeps a test from writing its files into the folder it was started from.
    if (chdir(path.c_str()) != 0) std::abort();
}

ScratchFolder::~ScratchFolder()
{
    // The folder is left first, so it is not the working folder while it is being removed.
    if (chdir(previous.c_str()) != 0) std::abort();
    std::string command = "rm -rf '" + path + "'";
    // A failed removal is only reported; the tests go on.
    if (std::system(command.c_str()) != 0) std::perror("rm");
}

std::string read_file(const std::string &name)
{
    // Binary mode keeps the bytes as they are; a file that can't be opened reads as an empty
    // string.
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string &name, const std::string &bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool file_exists(const std::string &name)
{
    struct stat st;
    // True for any path that exists, a folder included.
    return stat(name.c_str(), &st) == 0;
}
