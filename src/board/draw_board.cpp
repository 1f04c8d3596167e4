// Board renderer: terrain, blocks and the two moving sprites, all cut from
// the tile sheet; the drawing also counts the blocks on targets. The play
// record is in cells and frames: this is where it becomes pixels.
#include "../shell/game.h"

constexpr SheetRegion BLOCK_TILE = find_tile_region(SHEET_TILE_BLOCK);

// Terrain codes double as sheet tile numbers.
static_assert(TERRAIN_GROUND == SHEET_TILE_GROUND &&
              TERRAIN_BAR_GROUND == SHEET_TILE_DARK_GROUND &&
              TERRAIN_FLOOR == SHEET_TILE_FLOOR &&
              TERRAIN_TARGET == SHEET_TILE_TARGET &&
              TERRAIN_WALL == SHEET_TILE_WALL);

// The terrain never changes while a level is played, so it is drawn once
// per load (and per view: a zoom step, the view following the ball) into
// this layer and every frame starts with one blit of it.
static ALLEGRO_BITMAP *terrain_layer = nullptr;
static bool terrain_layer_valid = false;
static BoardView layer_view;

// The tiles at a cell size other than the sheet's, scaled once with
// filtering when the size is first drawn: the terrain tiles, the block,
// then the ball's frames, in one row.
static ALLEGRO_BITMAP *tile_set = nullptr;
static int tile_set_cell = 0;
static const int SET_BLOCK = SHEET_TILE_BLOCK;
static const int SET_FIRST_SPRITE = SET_BLOCK + 1;
static const int SET_TILES = SET_FIRST_SPRITE + SHEET_SPRITE_FRAMES;

// Codes outside 0..4 have no tile: they show as plain ground.
static int tile_for_terrain(int code)
{
    return code >= TERRAIN_GROUND && code <= TERRAIN_WALL ? code
                                                          : TERRAIN_GROUND;
}

void forget_terrain_layer()
{
    terrain_layer_valid = false;
}

static SheetRegion find_set_source(int tile)
{
    return tile < SET_FIRST_SPRITE
               ? find_tile_region(tile)
               : find_sprite_region(tile - SET_FIRST_SPRITE);
}

static int tile_set_refused = 0; // a size the set could not be made at

// Mipmaps keep a tile shrunk far (to a sixth, on the largest level) from
// losing its lines to aliasing.
static bool make_tile_set(int cell)
{
    if (tile_set && tile_set_cell == cell) return true;
    if (cell == tile_set_refused) return false; // not again every tile
    if (tile_set) al_destroy_bitmap(tile_set);
    tile_set = nullptr;
    tile_set_cell = 0;
    if (!game.tiles) return false;
    int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(flags | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR |
                            ALLEGRO_MIPMAP);
    ALLEGRO_BITMAP *smooth = al_clone_bitmap(game.tiles);
    al_set_new_bitmap_flags(flags);
    if (!smooth) {
        tile_set_refused = cell;
        return false;
    }
    tile_set = al_create_bitmap(SET_TILES * cell, cell);
    if (tile_set) {
        ALLEGRO_BITMAP *target = al_get_target_bitmap();
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_BLENDER);
        al_set_target_bitmap(tile_set);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        for (int tile = 0; tile < SET_TILES; tile++) {
            SheetRegion from = find_set_source(tile);
            al_draw_scaled_bitmap(smooth, from.x, from.y, from.w, from.h,
                                  tile * cell, 0, cell, cell, 0);
        }
        al_restore_state(&state);
        if (target) al_set_target_bitmap(target);
        tile_set_cell = cell;
    }
    al_destroy_bitmap(smooth);
    if (!tile_set) tile_set_refused = cell;
    return tile_set != nullptr;
}

// A tile of the set at the view's cell size; at the sheet's own size the
// sheet itself, pixel for pixel.
static void draw_set_tile(int tile, int x, int y)
{
    int cell = game.board_view.cell;
    SheetRegion from = find_set_source(tile);
    if (cell == CELL_SIZE) {
        draw_sheet_region(from, x, y);
    } else if (make_tile_set(cell)) {
        al_draw_bitmap_region(tile_set, tile * cell, 0, cell, cell, x, y, 0);
    } else if (game.tiles) {
        // No memory for the set: slower, but every cell its right size.
        al_draw_scaled_bitmap(game.tiles, from.x, from.y, from.w, from.h, x, y,
                              cell, cell, 0);
    }
}

// The bar over a fitted board, as board row 0's dark ground shows it over
// the game's own board.
static void draw_bar_ground()
{
    for (int x = -CELL_SIZE / 2; x < WINDOW_WIDTH; x += CELL_SIZE)
        draw_sheet_region(SHEET_BAR_STRIP, x, 0);
}

// Every cell in the picture: the board's terrain, plain ground beyond it.
static void draw_terrain_tiles()
{
    const BoardView &view = game.board_view;
    int first_column = 0, last_column = game.play.columns - 1;
    int first_row = 0, last_row = game.play.rows - 1;
    if (view.fitted) {
        first_column = find_view_column(view, 0);
        last_column = find_view_column(view, WINDOW_WIDTH - 1);
        first_row = find_view_row(view, BAR_HEIGHT);
        last_row = find_view_row(view, WINDOW_HEIGHT - 1);
    }
    al_hold_bitmap_drawing(true);
    for (int row = first_row; row <= last_row; row++) {
        for (int column = first_column; column <= last_column; column++) {
            int tile = cell_in_grid(column, row)
                           ? tile_for_terrain(terrain_at(column, row))
                           : TERRAIN_GROUND;
            draw_set_tile(tile, place_view_column(view, column),
                          place_view_row(view, row));
        }
    }
    if (view.fitted) draw_bar_ground();
    al_hold_bitmap_drawing(false);
}

static bool same_view(const BoardView &a, const BoardView &b)
{
    return a.cell == b.cell && a.left == b.left && a.top == b.top &&
           a.fitted == b.fitted;
}

static void build_terrain_layer()
{
    if (!terrain_layer)
        terrain_layer = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    if (!terrain_layer) return;
    if (game.board_view.cell != CELL_SIZE) make_tile_set(game.board_view.cell);
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_bitmap(terrain_layer);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    draw_terrain_tiles();
    al_set_target_bitmap(target);
    terrain_layer_valid = true;
    layer_view = game.board_view;
}

void draw_board()
{
    update_board_view();
    if (!terrain_layer_valid || !same_view(layer_view, game.board_view))
        build_terrain_layer();
    if (terrain_layer_valid)
        al_draw_bitmap(terrain_layer, 0, 0, 0);
    else
        draw_terrain_tiles();

    const BoardView &view = game.board_view;
    al_hold_bitmap_drawing(true);
    for (int row = 0; row < game.play.rows; row++) {
        for (int column = 0; column < game.play.columns; column++) {
            if (object_at(column, row) == OBJECT_BLOCK)
                draw_set_tile(SET_BLOCK, place_view_column(view, column),
                              place_view_row(view, row));
        }
    }
    al_hold_bitmap_drawing(false);
}

// A fitted board zoomed in reaches under the bar: the bar's ground goes
// back over what was drawn there.
void draw_board_bar()
{
    const BoardView &view = game.board_view;
    if (!view.fitted || view.cell == view.fit_cell) return; // all below it
    al_hold_bitmap_drawing(true);
    draw_bar_ground();
    al_hold_bitmap_drawing(false);
}

// Any object on a target counts, not only a block: the level-complete test
// asks whether every target is covered.
int count_blocks_on_targets()
{
    const PlayState &play = game.play;
    int n = 0;
    for (size_t i = 0; i < play.objects.size(); i++)
        if (play.objects[i] > 0 && play.terrain[i] == TERRAIN_TARGET) n++;
    return n;
}

void draw_sheet_region(const SheetRegion &region, int x, int y)
{
    al_draw_bitmap_region(game.tiles, region.x, region.y, region.w, region.h, x,
                          y, 0);
}

// The ball goes a sixtieth of a cell a frame from the cell it leaves; in
// the last frame it has reached the next.
int ball_screen_x()
{
    const PlayState &play = game.play;
    const BoardView &view = game.board_view;
    return place_view_column(view, play.ball_column) +
           DIRECTION_COLUMN_STEP[play.direction] *
               move_offset(view, play.frame);
}

int ball_screen_y()
{
    const PlayState &play = game.play;
    const BoardView &view = game.board_view;
    return place_view_row(view, play.ball_row) +
           DIRECTION_ROW_STEP[play.direction] * move_offset(view, play.frame);
}

// The ball's sprite shows the way it goes, the rest frame at rest.
void draw_player()
{
    int sprite = game.play.direction;
    if (sprite < DIR_NONE || sprite > DIR_DOWN) sprite = DIR_NONE;
    draw_set_tile(SET_FIRST_SPRITE + sprite, ball_screen_x(), ball_screen_y());
}

// A pushed block goes a cell ahead of the ball until it lands.
void draw_carried_block()
{
    const PlayState &play = game.play;
    if (!play.carrying || play.frame >= MOVE_FRAMES) return;
    int cell = game.board_view.cell;
    draw_set_tile(SET_BLOCK,
                  ball_screen_x() +
                      DIRECTION_COLUMN_STEP[play.direction] * cell,
                  ball_screen_y() + DIRECTION_ROW_STEP[play.direction] * cell);
}

// Allegro refuses to draw a bitmap onto itself, so both layers are read
// from a copy of the sheet taken before the block tile is touched.
void compose_block_tile()
{
    ALLEGRO_BITMAP *sheet = al_get_target_bitmap();
    ALLEGRO_BITMAP *copy = al_clone_bitmap(sheet);
    if (!copy) return;
    const int *tint = SHEET_BLOCK_BODY_TINT;
    al_draw_tinted_bitmap_region(
        copy, al_map_rgba(tint[0], tint[1], tint[2], tint[3]),
        SHEET_BLOCK_BODY.x, SHEET_BLOCK_BODY.y, SHEET_BLOCK_BODY.w,
        SHEET_BLOCK_BODY.h, BLOCK_TILE.x, BLOCK_TILE.y, 0);
    al_draw_bitmap_region(copy, SHEET_BLOCK_FRAME.x, SHEET_BLOCK_FRAME.y,
                          SHEET_BLOCK_FRAME.w, SHEET_BLOCK_FRAME.h,
                          BLOCK_TILE.x, BLOCK_TILE.y, 0);
    al_destroy_bitmap(copy);
}
