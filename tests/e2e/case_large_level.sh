#!/bin/bash
# A collection's level larger than the game's 18 by 13 board plays fitted
# to the window: 30 by 20 cells of 34 pixels from the bar down. A click
# walks to the cell under the pointer zoomed in (+) and fitted again (-),
# the wheel zooms in and out, and the keys push the block onto its target
# to the level-complete box.
. "$(dirname "$0")/lib.sh"
e2e_begin

GREEN=111,222,111  # the frame the game draws round its boxes
BOX_EDGE="360 360" # on the left edge of the level-complete box
GAME="$E2E_DIR/game"
SHELF="$E2E_DIR/shelf"
mkdir -p "$SHELF"

# A room 30 by 20, walls included: the ball at (25, 15), the block at
# (4, 10) two pushes from its target at (6, 10).
python3 - >"$SHELF/duza.xsb" <<'PY'
rows = ["#" * 30] + ["#" + " " * 28 + "#" for _ in range(18)] + ["#" * 30]
def put(c, r, ch):
    rows[r] = rows[r][:c] + ch + rows[r][c + 1:]
put(25, 15, "@"); put(4, 10, "$"); put(6, 10, ".")
print("Title: Duża\n\n; Wielka sala\n" + "\n".join(rows) + "\n")
print("#####\n#@$.#\n#####")
PY
progress_file "0.003 1 0 3"

# Fitted: 34-pixel cells, column 0 at x 0 and row 0 at y 30.
CELL=34
fit_x() { echo $(($1 * CELL + CELL / 2)); }
fit_y() { echo $((30 + $1 * CELL + CELL / 2)); }
fit_cell_hash() { crop_hash $(($1 * CELL)) $((30 + $2 * CELL)) $CELL $CELL; }

start_in "$GAME" "$E2E_GAME_BIN" "$SHELF/duza.xsb" && wait_board
floor=$(fit_cell_hash 10 12)
expect_eq "$(fit_cell_hash 11 12)" "$floor" "two floor cells alike"
expect_ne "$(fit_cell_hash 25 15)" "$floor" "the ball's cell at the fitted size"
expect_ne "$(fit_cell_hash 0 0)" "$floor" "the wall's corner at the fitted size"

# Zoomed in one step the cells are 42 pixels and the view follows the
# ball: column 0 at x -240 and row 0 at y -130, so cell (10, 12) is here.
before=$(screen_hash)
hold_key KP_Add
wait_change "$before" "the zoom in"
click_at $((-240 + 10 * 42 + 21)) $((-130 + 12 * 42 + 21))
wait_still "the walk zoomed in"
before=$(screen_hash)
hold_key KP_Subtract
wait_change "$before" "the zoom out"
expect_ne "$(fit_cell_hash 10 12)" "$floor" "the ball where the zoomed click was"
expect_eq "$(fit_cell_hash 25 15)" "$floor" "the ball gone from its start"

# The wheel zooms as + and - do: a click away, a click back, fitted again.
fitted=$(board_hash)
before=$(screen_hash)
xdotool click 4
wait_change "$before" "the wheel's zoom in"
expect_ne "$(board_hash)" "$fitted" "the board zoomed by the wheel"
before=$(screen_hash)
xdotool click 5
wait_change "$before" "the wheel's zoom out"
expect_eq "$(board_hash)" "$fitted" "the board fitted again by the wheel"

# Fitted again, a click beside the block walks there; two pushes solve it.
click_at "$(fit_x 3)" "$(fit_y 10)"
wait_still "the walk to the block"
move Right
colour_near "$(pixel $BOX_EDGE)" $GREEN && fail "solved after one push"
move Right
wait_colour $BOX_EDGE $GREEN "the level-complete box of the large level"
hold_key_during Escape wait_exit
expect_eq "$GAME_STATUS" 0 "exit code"
expect_eq "$(cut -d' ' -f1 "$SHELF/duza.wyniki" 2>/dev/null)" 1 "the large level's result"
e2e_end
