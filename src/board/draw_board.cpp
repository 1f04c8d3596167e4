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
// per load into this layer and every frame starts with one blit of it.
static ALLEGRO_BITMAP *terrain_layer = nullptr;
static bool terrain_layer_valid = false;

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

static void draw_terrain_tiles()
{
    al_hold_bitmap_drawing(true);
    for (int row = 0; row < game.play.rows; row++) {
        for (int column = 0; column < game.play.columns; column++) {
            int tile = tile_for_terrain(terrain_at(column, row));
            draw_sheet_region(find_tile_region(tile),
                              place_cell(column, game.board_offset_x),
                              place_cell(row, game.board_offset_y));
        }
    }
    al_hold_bitmap_drawing(false);
}

static void build_terrain_layer()
{
    if (!terrain_layer)
        terrain_layer = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    if (!terrain_layer) return;
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_bitmap(terrain_layer);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    draw_terrain_tiles();
    al_set_target_bitmap(target);
    terrain_layer_valid = true;
}

void draw_board()
{
    if (!terrain_layer_valid) build_terrain_layer();
    if (terrain_layer_valid)
        al_draw_bitmap(terrain_layer, 0, 0, 0);
    else
        draw_terrain_tiles();

    al_hold_bitmap_drawing(true);
    for (int row = 0; row < game.play.rows; row++) {
        for (int column = 0; column < game.play.columns; column++) {
            if (object_at(column, row) == OBJECT_BLOCK)
                draw_sheet_region(BLOCK_TILE,
                                  place_cell(column, game.board_offset_x),
                                  place_cell(row, game.board_offset_y));
        }
    }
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

// The ball goes a pixel a frame from the cell it leaves; in the last frame
// it has reached the next.
int ball_screen_x()
{
    const PlayState &play = game.play;
    return place_cell(play.ball_column, game.board_offset_x) +
           DIRECTION_COLUMN_STEP[play.direction] * play.frame;
}

int ball_screen_y()
{
    const PlayState &play = game.play;
    return place_cell(play.ball_row, game.board_offset_y) +
           DIRECTION_ROW_STEP[play.direction] * play.frame;
}

// The ball's sprite shows the way it goes, the rest frame at rest.
void draw_player()
{
    int sprite = game.play.direction;
    if (sprite < DIR_NONE || sprite > DIR_DOWN) sprite = DIR_NONE;
    draw_sheet_region(find_sprite_region(sprite), ball_screen_x(),
                      ball_screen_y());
}

// A pushed block goes a cell ahead of the ball until it lands.
void draw_carried_block()
{
    const PlayState &play = game.play;
    if (!play.carrying || play.frame >= MOVE_FRAMES) return;
    draw_sheet_region(
        BLOCK_TILE,
        ball_screen_x() + DIRECTION_COLUMN_STEP[play.direction] * CELL_SIZE,
        ball_screen_y() + DIRECTION_ROW_STEP[play.direction] * CELL_SIZE);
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
