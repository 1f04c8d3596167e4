// The play rules on any board: a level made from the input (walls or not
// around it, terrain codes below zero, any number of blocks and starts),
// then held arrow keys, undos, redos and restarts driven as the main loop
// drives them. After every iteration the board must be whole; undoing every
// move must give back the board as it was loaded.
//
// Input: [flags][ball column][ball row][cell codes... (234)][operations...]
//   flags bit 0: cells the input leaves out are walls, else open ground
//   flags bit 1: without a start in the level the ball waits at (0, 0),
//                else on the cell given by the next two bytes
//   one byte per cell, row by row, picks its code from CELL_CODES
//   each operation byte: low four bits the arrows held (right, left, up,
//   down); the top two bits what else happens:
//     0, 1  hold the arrows until the ball is at rest again
//     2     BackSpace with the arrows for one iteration, then to rest;
//           with bit 4 set, Space (redo) instead
//     3     R after the next byte % 64 iterations of holding the arrows
#include "fuzz_support.h"

#include <cstdlib>

namespace {

// Level file codes, weighted toward what makes a playable board, with
// codes that are not in the game's table (below zero, too large).
const int CELL_CODES[16] = {
    TERRAIN_FLOOR,  TERRAIN_FLOOR,      TERRAIN_FLOOR,    TERRAIN_FLOOR,
    TERRAIN_WALL,   TERRAIN_WALL,       TERRAIN_WALL,     OBJECT_BLOCK,
    OBJECT_BLOCK,   OBJECT_BLOCK,       TERRAIN_TARGET,   TERRAIN_TARGET,
    TERRAIN_GROUND, TERRAIN_BAR_GROUND, LEVEL_CODE_START, -3};

const int MAX_OPERATIONS = 64;
const int MAX_ITERATIONS_TO_REST = 1000;

std::string level_record; // the level as mapy.txt holds it
bool level_has_start = false;
bool level_file_written = false;
BoardSnapshot loaded; // the board at the last load or restart
int loaded_blocks = 0;

void remember_load()
{
    loaded = snapshot();
    loaded_blocks = count_blocks();
}

void hold_keys(int arrows, bool backspace, bool restart, bool space = false)
{
    game.input = InputState{};
    for (int d = DIR_RIGHT; d <= DIR_DOWN; d++)
        game.input.arrow[d] = arrows & (1 << (d - DIR_RIGHT));
    game.input.undo = backspace;
    game.input.restart = restart;
    game.input.redo = space;
}

// Whole at every iteration, moving or not.
void check_board()
{
    const PlayState &play = game.play;
    FUZZ_CHECK(play.terrain == loaded.terrain);
    FUZZ_CHECK(game.target_count == loaded.target_count);
    for (size_t i = 0; i < play.objects.size(); i++) {
        FUZZ_CHECK(play.objects[i] == OBJECT_NONE ||
                   play.objects[i] == OBJECT_BLOCK);
        // Blocks load on floor and are never pushed into a wall.
        if (play.objects[i] == OBJECT_BLOCK)
            FUZZ_CHECK(play.terrain[i] != TERRAIN_WALL);
    }
    bool carried = play.carrying && play.frame < MOVE_FRAMES;
    FUZZ_CHECK(count_blocks() + (carried ? 1 : 0) == loaded_blocks);
    FUZZ_CHECK(play.frame >= 0 && play.frame <= MOVE_FRAMES);
    FUZZ_CHECK((play.frame == 0) == (play.direction == DIR_NONE));
}

// Whole at rest: the ball stands on a cell it may stand on.
void check_at_rest()
{
    check_board();
    FUZZ_CHECK(!game.play.carrying);
    int column = game.play.ball_column, row = game.play.ball_row;
    // At rest the ball is drawn on its cell.
    FUZZ_CHECK(ball_screen_x() == place_cell(column, game.board_offset_x));
    FUZZ_CHECK(ball_screen_y() == place_cell(row, game.board_offset_y));
    for (const PlayedMove &move : game.play.history)
        FUZZ_CHECK(move.direction >= DIR_RIGHT && move.direction <= DIR_DOWN);
    if (!level_has_start) return;
    FUZZ_CHECK(cell_in_grid(column, row));
    FUZZ_CHECK(terrain_at(column, row) <= TERRAIN_TARGET);
    FUZZ_CHECK(object_at(column, row) == OBJECT_NONE);
}

// One main-loop iteration: the loop's own frame, without drawing.
void iterate()
{
    bool restart = game.input.restart;
    if (restart && !level_file_written) {
        if (!write_bytes("mapy.txt", level_record)) std::abort();
        level_file_written = true;
    }
    run_frame();
    if (restart) {
        FUZZ_CHECK(game.play.frame == 0);
        FUZZ_CHECK(game.play.history.empty());
        BoardSnapshot now = snapshot();
        FUZZ_CHECK(now.terrain == loaded.terrain);
        if (level_has_start) {
            FUZZ_CHECK(same_board(now, loaded));
        } else {
            // The level places no ball: it stays where the moves left it.
            FUZZ_CHECK(now.objects == loaded.objects);
        }
        remember_load();
    }
    // Objects change only when a move starts or lands: the full check
    // there keeps the target fast enough for millions of inputs.
    if (game.play.frame <= 1 || game.play.frame >= MOVE_FRAMES - 1)
        check_board();
}

void run_to_rest()
{
    for (int i = 0; i < MAX_ITERATIONS_TO_REST && game.play.frame != 0; i++)
        iterate();
    FUZZ_CHECK(game.play.frame == 0);
    check_at_rest();
}

std::string make_record(ByteReader &in, bool walls_outside)
{
    std::string record;
    for (int row = 0; row < BOARD_ROWS; row++) {
        for (int column = 0; column < BOARD_COLUMNS; column++) {
            int code = in.empty()
                           ? (walls_outside ? TERRAIN_WALL : TERRAIN_GROUND)
                           : CELL_CODES[in.byte() & 15];
            record += std::to_string(code) + " ";
        }
        record += "\n";
    }
    record.resize(LEVEL_RECORD_BYTES, ' ');
    return record;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    enter_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size};
    uint8_t flags = in.byte();
    int ball_column = in.byte() % BOARD_COLUMNS,
        ball_row = in.byte() % BOARD_ROWS;
    bool walls_outside = flags & 1;

    // Only the board's bytes make the level; the operations follow them.
    ByteReader board_bytes{
        data + in.pos,
        size > in.pos ? std::min<size_t>(size - in.pos, BOARD_CELLS) : 0};
    level_record = make_record(board_bytes, walls_outside);
    in.pos += board_bytes.size;
    level_file_written = false;
    level_has_start = level_record.find(std::to_string(LEVEL_CODE_START)) !=
                      std::string::npos;

    // Where an earlier level left the ball, for a level without a start.
    if (!(flags & 2)) ball_column = ball_row = 0;
    game.play.ball_column = ball_column;
    game.play.ball_row = ball_row;
    game.input = InputState{};
    game.muted = 0;
    game.current_level = 1;
    stop_move();
    clear_history();
    load_level_from_memory(level_record.data(), level_record.size(), 0);
    remember_load();
    check_at_rest();

    for (int op = 0; op < MAX_OPERATIONS && !in.empty(); op++) {
        uint8_t b = in.byte();
        int arrows = b & 15, kind = b >> 6;
        if (kind <= 1) {
            hold_keys(arrows, false, false);
            iterate();
        } else if (kind == 2) {
            bool space = b & 16;
            hold_keys(arrows, !space, false, space);
            iterate();
        } else {
            int before = in.byte() % 64;
            hold_keys(arrows, false, false);
            for (int i = 0; i < before; i++) iterate();
            hold_keys(arrows, false, true);
            iterate();
        }
        hold_keys(arrows, false, false);
        run_to_rest();
    }

    // Undo everything: the board as loaded, ball included.
    hold_keys(0, true, false);
    for (int i = 0; i < 100000 && !game.play.history.empty(); i++) iterate();
    FUZZ_CHECK(game.play.history.empty());
    BoardSnapshot now = snapshot();
    FUZZ_CHECK(same_board(now, loaded));
    return 0;
}
