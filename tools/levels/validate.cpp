// Rules a level must meet before it ships: errors make it unplayable or
// partly hidden, warnings only break the look of the board.
#include "levels_core.h"

static std::string cell_name(int cell)
{
    return "row " + std::to_string(position_row(cell)) + ", column " +
           std::to_string(position_column(cell));
}

// Both bounds are inclusive on each axis, so a cell on VISIBLE_LAST_COLUMN or VISIBLE_LAST_ROW
// still counts as visible.
static bool in_visible_area(int cell)
{
    int column = position_column(cell), row = position_row(cell);
    return column >= VISIBLE_FIRST_COLUMN && column <= VISIBLE_LAST_COLUMN &&
           row >= VISIBLE_FIRST_ROW && row <= VISIBLE_LAST_ROW;
}

static void add_issue(std::vector<Issue> *issues, IssueKind kind,
                      const std::string &text)
{
    issues->push_back({kind, text});
}

// Walls touching the ball's area, diagonals included, so that the corners
// of the enclosure are drawn too.
static std::vector<bool> enclosing_walls(const Board &board,
                                         const std::vector<bool> &inside)
{
    std::vector<bool> walls(BOARD_CELLS, false);
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!inside[cell]) continue;
        for (int next : cells_around(cell))
            if (board.wall[next]) walls[next] = true;
    }
    return walls;
}

// Only negative codes are errors here, and the scan stops at the first one, so a level with
// several bad cells gets a single issue naming the lowest cell index.
static void check_codes(const LevelCodes &level, std::vector<Issue> *issues)
{
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (level.codes[cell] < 0) {
            add_issue(issues, IssueKind::error,
                      "negative code " + std::to_string(level.codes[cell]) +
                          " at " + cell_name(cell));
            return;
        }
}

// Only warnings come from here. The row 0 check reports once for the whole row. The cell scan
// returns at the first misdrawn cell, so at most one of its two warnings appears. Row 0 is left
// out of the outside test because the first loop already judges it.
static void check_looks(const LevelCodes &level,
                        const std::vector<bool> &inside,
                        std::vector<Issue> *issues)
{
    for (int column = 0; column < BOARD_COLUMNS; column++)
        if (level.codes[record_position(column, 0)] != TERRAIN_BAR_GROUND) {
            add_issue(issues, IssueKind::warning,
                      "row 0 should be terrain 1 under the top bar");
            break;
        }
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        int code = level.codes[cell];
        if (inside[cell] && code != TERRAIN_FLOOR && code != TERRAIN_TARGET &&
            code != OBJECT_BLOCK && code != LEVEL_CODE_START) {
            add_issue(issues, IssueKind::warning,
                      "floor inside the walls should be 2 at " +
                          cell_name(cell));
            return;
        }
        if (!inside[cell] && position_row(cell) > 0 && code != TERRAIN_WALL &&
            code != TERRAIN_GROUND && code != TERRAIN_BAR_GROUND) {
            add_issue(issues, IssueKind::warning,
                      "cell outside the walls should be 0 at " +
                          cell_name(cell));
            return;
        }
    }
}

// The order matters. A bad code returns before a board is built. A missing start returns because
// the reach needs a ball cell. Several starts go on with board.ball. An open area returns because
// walls, targets and blocks are measured against the enclosed area.
std::vector<Issue> validate_level(const LevelCodes &level)
{
    std::vector<Issue> issues;
    check_codes(level, &issues);
    if (has_errors(issues)) return issues;

    Board board = board_from_codes(level);
    if (board.ball_starts == 0) {
        add_issue(&issues, IssueKind::error, "no ball start (code 6)");
        return issues;
    }
    if (board.ball_starts > 1)
        add_issue(&issues, IssueKind::error,
                  std::to_string(board.ball_starts) + " ball starts, need one");
    if (!in_visible_area(board.ball))
        add_issue(&issues, IssueKind::error,
                  "ball starts outside the visible area at " +
                      cell_name(board.ball));

    bool touches_edge = false;
    std::vector<bool> inside =
        reach_through_non_walls(board, board.ball, &touches_edge);
    // Once the area leaks, inside and its walls no longer describe a room, so the checks below
    // would only add noise.
    if (touches_edge) {
        add_issue(&issues, IssueKind::error,
                  "walls do not enclose the ball's area");
        return issues;
    }
    // The area itself cannot reach the board's edge now, so only its walls
    // can stray into the partly hidden border.
    std::vector<bool> walls = enclosing_walls(board, inside);
    // One stray wall is enough to reject the level, so the scan stops at the first one.
    for (int cell = 0; cell < BOARD_CELLS; cell++)
        if (walls[cell] && !in_visible_area(cell)) {
            add_issue(&issues, IssueKind::error,
                      "enclosing wall outside the visible area at " +
                          cell_name(cell));
            break;
        }

    // Targets outside the walls still count toward the balance. For example, 3 blocks and 2
    // targets give "3 blocks but 2 targets". With no blocks and no targets, only "no blocks" is
    // reported.
    int targets = 0;
    for (int cell = 0; cell < BOARD_CELLS; cell++) {
        if (!board.target[cell]) continue;
        targets++;
        if (!inside[cell])
            add_issue(&issues, IssueKind::error,
                      "target outside the walls at " + cell_name(cell));
    }
    for (int cell : board.blocks)
        if (!inside[cell])
            add_issue(&issues, IssueKind::error,
                      "block outside the walls at " + cell_name(cell));
    int blocks = (int)board.blocks.size();
    if (blocks == 0) add_issue(&issues, IssueKind::error, "no blocks");
    if (blocks != targets)
        add_issue(&issues, IssueKind::error,
                  std::to_string(blocks) + " blocks but " +
                      std::to_string(targets) + " targets");
    check_looks(level, inside, &issues);
    return issues;
}

// Warnings never count here, so a level with only look warnings passes.
bool has_errors(const std::vector<Issue> &issues)
{
    for (const Issue &issue : issues)
        if (issue.kind == IssueKind::error) return true;
    return false;
}
