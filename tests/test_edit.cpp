// The editor's operations as tables: tools painted on cells, strokes undone
// and redone, the mirror and the turn, the rules, and the level as text.
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// '#' wall, ' ' floor, '.' target, '$' block, '*' block on a target, '@'
// the ball, '+' the ball on a target, '-' open ground; row 0 of the
// picture on grid row 1, column 0 on grid column 1.
EditLevel level_from(const std::vector<std::string> &rows)
{
    EditLevel level = make_empty_room(BOARD_COLUMNS, BOARD_ROWS, {1, 1, 1, 1});
    level.terrain.assign(BOARD_CELLS, TERRAIN_GROUND);
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t c = 0; c < rows[r].size(); c++) {
            int cell = record_position((int)c + 1, (int)r + 1);
            char ch = rows[r][c];
            int terrain = TERRAIN_FLOOR;
            if (ch == '#') terrain = TERRAIN_WALL;
            if (ch == '-') terrain = TERRAIN_GROUND;
            if (ch == '.' || ch == '*' || ch == '+') terrain = TERRAIN_TARGET;
            level.terrain[(size_t)cell] = terrain;
            level.block[(size_t)cell] = ch == '$' || ch == '*';
            if (ch == '@' || ch == '+') level.ball = cell;
        }
    return level;
}

std::vector<std::string> picture_of(const EditLevel &level, int width,
                                    int height)
{
    std::vector<std::string> rows;
    for (int r = 1; r <= height; r++) {
        std::string row;
        for (int c = 1; c <= width; c++) {
            int cell = record_position(c, r);
            int terrain = level.terrain[(size_t)cell];
            bool block = level.block[(size_t)cell], ball = level.ball == cell;
            bool target = terrain == TERRAIN_TARGET;
            char ch = terrain == TERRAIN_WALL     ? '#'
                      : terrain == TERRAIN_GROUND ? '-'
                                                  : ' ';
            if (target)
                ch = block ? '*' : ball ? '+' : '.';
            else if (block)
                ch = '$';
            else if (ball)
                ch = '@';
            row += ch;
        }
        rows.push_back(row);
    }
    return rows;
}

int at(int column, int row)
{
    return record_position(column + 1, row + 1);
}

struct PaintCase {
    const char *name;
    std::vector<std::string> start;
    std::vector<std::pair<int, int>> strokes; // (cell column, tool), row 1
    std::vector<std::string> expected;
};

} // namespace

// Painting on row 1 of a small room; each pair is one cell and its tool.
TEST(Edit, ToolsOnCells)
{
    const std::vector<PaintCase> cases = {
        {"block on a target stands on it",
         {"#####", "#@. #", "#####"},
         {{2, TOOL_BLOCK}},
         {"#####", "#@* #", "#####"}},
        {"target under a block keeps it",
         {"#####", "#@$ #", "#####"},
         {{2, TOOL_TARGET}},
         {"#####", "#@* #", "#####"}},
        {"floor takes the block and the target",
         {"#####", "#@* #", "#####"},
         {{2, TOOL_FLOOR}},
         {"#####", "#@  #", "#####"}},
        {"the ball is one: painting it moves it",
         {"#####", "#@  #", "#####"},
         {{3, TOOL_BALL}},
         {"#####", "#  @#", "#####"}},
        {"the ball on a target stands on it",
         {"#####", "#@ .#", "#####"},
         {{3, TOOL_BALL}},
         {"#####", "#  +#", "#####"}},
        {"a block takes the ball's cell",
         {"#####", "#@  #", "#####"},
         {{1, TOOL_BLOCK}},
         {"#####", "#$  #", "#####"}},
        {"a block on a wall stands on floor",
         {"#####", "#@  #", "#####"},
         {{4, TOOL_BLOCK}},
         {"#####", "#@  $", "#####"}},
        {"nothing and wall clear what stood",
         {"#####", "#@*$#", "#####"},
         {{2, TOOL_NOTHING}, {3, TOOL_WALL}},
         {"#####", "#@-##", "#####"}},
    };
    for (const PaintCase &c : cases) {
        EditLevel level = level_from(c.start);
        for (auto [column, tool] : c.strokes)
            paint_cell(&level, at(column, 1), tool);
        EXPECT_EQ(picture_of(level, 5, 3), c.expected) << c.name;
    }
}

// A stroke is undone whole, redone whole, and a stroke that changed
// nothing leaves both lists alone; a new stroke drops the redo.
TEST(Edit, StrokesUndoAndRedo)
{
    EditLevel level = level_from({"######", "#@   #", "######"});
    const EditLevel start = level;
    EditHistory history;
    begin_stroke(&history, level);
    for (int column = 2; column <= 4; column++)
        paint_cell(&level, at(column, 1), TOOL_TARGET);
    EXPECT_TRUE(end_stroke(&history, level));
    const EditLevel targets = level;
    begin_stroke(&history, level);
    paint_cell(&level, at(2, 1), TOOL_BLOCK);
    EXPECT_TRUE(end_stroke(&history, level));
    begin_stroke(&history, level);
    paint_cell(&level, at(2, 1), TOOL_BLOCK);
    EXPECT_FALSE(end_stroke(&history, level)) << "nothing changed";
    EXPECT_EQ(history.undo.size(), 2u);

    ASSERT_TRUE(undo_stroke(&history, &level));
    EXPECT_TRUE(same_level(level, targets));
    ASSERT_TRUE(undo_stroke(&history, &level));
    EXPECT_TRUE(same_level(level, start));
    EXPECT_FALSE(undo_stroke(&history, &level));
    ASSERT_TRUE(redo_stroke(&history, &level));
    EXPECT_TRUE(same_level(level, targets));

    begin_stroke(&history, level);
    paint_cell(&level, at(4, 1), TOOL_FLOOR);
    end_stroke(&history, level);
    EXPECT_FALSE(redo_stroke(&history, &level)) << "a new stroke ends redo";
}

// The mirror and the turn stay where the level was drawn; a turn that
// does not fit the area is refused and changes nothing.
TEST(Edit, MirrorAndTurn)
{
    EditLevel level = level_from({"-#####", "-#@$.#", "-#   #", "-#####"});
    mirror_level(&level);
    EXPECT_EQ(
        picture_of(level, 6, 4),
        (std::vector<std::string>{"-#####", "-#.$@#", "-#   #", "-#####"}));
    EditLevel turned = level_from({"#####", "#@$.#", "#####"});
    ASSERT_TRUE(turn_level(&turned, {1, 16, 1, 11}));
    EXPECT_EQ(picture_of(turned, 5, 5),
              (std::vector<std::string>{"-###-", "-#@#-", "-#$#-", "-#.#-",
                                        "-###-"}));
    EditLevel wide = make_empty_room(BOARD_COLUMNS, BOARD_ROWS, {1, 16, 1, 11});
    EditLevel before = wide;
    EXPECT_FALSE(turn_level(&wide, {1, 16, 1, 11}));
    EXPECT_TRUE(same_level(wide, before));
}

// A level of its own size gets a spare ring to grow into, as far as 64 by
// 64 allows, and its grid turns whole.
TEST(Edit, OwnSizedLevelGrowsAndTurns)
{
    EditLevel level;
    level.fitted = true;
    level.columns = 3;
    level.rows = 2;
    level.terrain = {TERRAIN_WALL, TERRAIN_FLOOR, TERRAIN_TARGET,
                     TERRAIN_WALL, TERRAIN_WALL,  TERRAIN_WALL};
    level.block = {false, false, true, false, false, false};
    level.ball = 1;
    EditLevel grown = grow_level(level);
    ASSERT_EQ(grown.columns, 5);
    ASSERT_EQ(grown.rows, 4);
    EXPECT_EQ(grown.ball, 1 * 5 + 2);
    EXPECT_TRUE(grown.block[1 * 5 + 3]);
    EXPECT_EQ(grown.terrain[0], TERRAIN_GROUND);

    ASSERT_TRUE(turn_level(&level, {0, 2, 0, 1}));
    ASSERT_EQ(level.columns, 2);
    ASSERT_EQ(level.rows, 3);
    // Clockwise: the bottom row of walls is the left column now.
    EXPECT_EQ(level.terrain,
              (std::vector<int>{TERRAIN_WALL, TERRAIN_WALL, TERRAIN_WALL,
                                TERRAIN_FLOOR, TERRAIN_WALL, TERRAIN_TARGET}));
    EXPECT_EQ(level.ball, 1 * 2 + 1);
    EXPECT_TRUE(level.block[2 * 2 + 1]);

    EditLevel widest = level;
    widest.columns = MOST_BOARD_COLUMNS;
    widest.rows = 1;
    widest.terrain.assign(MOST_BOARD_COLUMNS, TERRAIN_WALL);
    widest.block.assign(MOST_BOARD_COLUMNS, false);
    widest.ball = -1;
    EditLevel kept = grow_level(widest);
    EXPECT_EQ(kept.columns, MOST_BOARD_COLUMNS);
    EXPECT_EQ(kept.rows, 3);
}

// The first rule broken, in the order the bar names them.
TEST(Edit, BrokenRules)
{
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"#####", "# $.#", "#####"}, RULE_NO_BALL},
        {{"#####", "#@$. ", "#####"}, RULE_NOT_CLOSED},
        {{"#####", "#@$$.#", "######"}, RULE_COUNTS},
        {{"####", "#@ #", "####"}, RULE_NO_BLOCK},
        {{"########", "#@$.#$.#", "########"}, RULE_OUTSIDE},
        {{"#####", "#@$.#", "#####"}, RULE_KEPT},
    };
    for (const auto &[rows, rule] : cases)
        EXPECT_EQ(find_broken_rule(level_from(rows)), rule) << rows[1];
    EditLevel open = level_from({"#####", "#@$.#", "#####"});
    open.ball = at(0, 0) - 1 - BOARD_COLUMNS; // the grid's corner
    EXPECT_EQ(find_broken_rule(open), RULE_NOT_CLOSED);
}

// Cut to the walls: open ground round the level and blanks at the ends of
// rows go; the title and the author follow the rows. Placed in a file, the
// level replaces its own or goes after the last.
TEST(Edit, LevelAsText)
{
    EditLevel level = level_from({"------", "--####", "--#@*#", "--####"});
    EXPECT_EQ(format_level_text(level, "", ""), "####\n#@*#\n####\n");
    EXPECT_EQ(format_level_text(level, "Mała", "Ola"),
              "####\n#@*#\n####\nTitle: Mała\nAuthor: Ola\n");

    std::string text = format_level_text(level, "A", "");
    std::string made = place_level_in_collection("", "Moje plansze", text, 0);
    EXPECT_EQ(made, "Title: Moje plansze\n\n" + text);
    std::string two = place_level_in_collection(made, "x", "###\n#@#\n", 0);
    EXPECT_EQ(two, made + "\n###\n#@#\n");
    EXPECT_EQ(place_level_in_collection(two, "x", "#\n", 1),
              "Title: Moje plansze\n\n#\n\n###\n#@#\n");
}

namespace {

// One frame of the editor with these keys held (and pressed, if they were
// not held the frame before).
Request editor_frame(std::vector<bool InputState::*> held)
{
    game.input = InputState();
    for (bool InputState::*field : held) game.input.*field = true;
    work_out_presses();
    return update_editor();
}

} // namespace

// Esc leaves once it is up, so play under the editor never takes it for
// the end of the game; with changes it asks first: Esc stays, Enter on a
// level that cannot be played saves nothing, N leaves.
TEST(EditorScreen, LeavingAsksAboutChangesAndWaitsForEsc)
{
    ScratchFolder folder;
    release_all_keys();
    drop_presses();
    open_editor(true);
    EXPECT_EQ(editor_frame({&InputState::leave}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::leave}).kind, REQUEST_NONE)
        << "Esc still down";
    EXPECT_EQ(editor_frame({}).kind, REQUEST_CLOSE);

    open_editor(true);
    editor_frame({});
    game.input = InputState();
    game.input.tool_key[TOOL_BLOCK] = true;
    work_out_presses();
    update_editor();
    editor_frame({});
    editor_frame({&InputState::enter}); // a block: no ball, nothing to save
    EXPECT_EQ(editor_frame({}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::leave}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::leave}).kind, REQUEST_NONE)
        << "Esc stays";
    EXPECT_EQ(editor_frame({}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::leave}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::enter}).kind, REQUEST_NONE)
        << "refused: no ball";
    EXPECT_FALSE(file_exists("kolekcje/moje-plansze.xsb"));
    EXPECT_EQ(editor_frame({}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::leave}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({}).kind, REQUEST_NONE);
    EXPECT_EQ(editor_frame({&InputState::new_level}).kind, REQUEST_CLOSE);
    EXPECT_FALSE(file_exists("kolekcje/moje-plansze.xsb"));
    release_all_keys();
}

namespace {

// Presses one key for a frame, then lets it up for a frame.
void tap(void (*hold)(InputState *in))
{
    game.input = InputState();
    hold(&game.input);
    work_out_presses();
    update_editor();
    editor_frame({});
}

void tap_right(InputState *in)
{
    in->arrow[DIR_RIGHT] = true;
}
void tap_enter(InputState *in)
{
    in->enter = true;
}
template <int TOOL> void tap_tool(InputState *in)
{
    in->tool_key[TOOL] = true;
}

// The bar's word once the check has answered, the frames going on.
std::string check_answer()
{
    tap([](InputState *in) { in->check = true; });
    EXPECT_STREQ(standing_bar_message(), "Sprawdzam planszę…");
    double until = clock_seconds() + 30;
    while (clock_seconds() < until) {
        editor_frame({});
        const char *word = standing_bar_message();
        if (word && std::string(word) != "Sprawdzam planszę…") return word;
    }
    return "";
}

} // namespace

// C answers in the bar from the worker thread while the frames go on:
// a level drawn by the keys alone is solvable with its counts and
// detour, one with a block in a corner is proven unsolvable.
TEST(EditorScreen, CheckAnswersWhileTheEditorGoesOn)
{
    ScratchFolder folder;
    release_all_keys();
    drop_presses();
    open_editor(true); // the lit cell starts at column 2, row 2
    tap(tap_right);    // lights it
    tap(tap_tool<TOOL_BALL>);
    tap(tap_enter);
    tap(tap_right);
    tap(tap_right);
    tap(tap_tool<TOOL_BLOCK>);
    tap(tap_enter);
    tap(tap_right);
    tap(tap_right);
    tap(tap_tool<TOOL_TARGET>);
    tap(tap_enter);
    EXPECT_EQ(check_answer(), "Da się ułożyć – pchnięcia: 2, ruchy: 3, "
                              "objazd: 1.00");

    open_editor(true);
    tap(tap_right);
    tap(tap_tool<TOOL_BLOCK>);
    tap(tap_enter); // in the room's corner
    tap(tap_right);
    tap(tap_right);
    tap(tap_tool<TOOL_BALL>);
    tap(tap_enter);
    tap(tap_right);
    tap(tap_tool<TOOL_TARGET>);
    tap(tap_enter);
    EXPECT_EQ(check_answer(), "Tej planszy nie da się ułożyć");
    tap([](InputState *in) { in->leave = true; });
    tap([](InputState *in) { in->new_level = true; }); // leave, not saved
    EXPECT_FALSE(file_exists("kolekcje/moje-plansze.xsb"));
    release_all_keys();
}
