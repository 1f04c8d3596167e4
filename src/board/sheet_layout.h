// Where everything sits in the tile sheet gr.png, and where the game shows
// the pieces the mouse can pick. make_tiles paints the sheet from these
// regions and the game cuts it and places its hot zones by them, so a
// region moves for both with an edit here alone.
#pragma once

// A rectangle of the sheet in pixels: top-left corner, width, height.
struct SheetRegion {
    int x, y, w, h;
};

constexpr int SHEET_WIDTH = 660;
constexpr int SHEET_HEIGHT = 724;

// A board cell is one sheet tile, so one number serves both.
constexpr int CELL_SIZE = 60; // pixels; a move is this many frames

// ---------------------------------------------------------------------------
// Square tiles: tile n sits at ((n mod 4) * 60, (n div 4) * 60). Tiles 0..4
// are the terrain, numbered as the level's terrain codes; 5 is the block,
// which the game composes at start-up from the two block layers below.
// ---------------------------------------------------------------------------

constexpr int SHEET_TILES_PER_ROW = 4;
constexpr int SHEET_TILE_GROUND = 0;
constexpr int SHEET_TILE_DARK_GROUND = 1;
constexpr int SHEET_TILE_FLOOR = 2;
constexpr int SHEET_TILE_TARGET = 3;
constexpr int SHEET_TILE_WALL = 4;
constexpr int SHEET_TILE_BLOCK = 5;
constexpr int SHEET_TERRAIN_TILES = SHEET_TILE_WALL + 1;

constexpr SheetRegion find_tile_region(int tile)
{
    return {(tile % SHEET_TILES_PER_ROW) * CELL_SIZE,
            (tile / SHEET_TILES_PER_ROW) * CELL_SIZE, CELL_SIZE, CELL_SIZE};
}

// The block's two layers: the body is laid on the block tile tinted by
// SHEET_BLOCK_BODY_TINT (red, green, blue, alpha as al_map_rgba takes them),
// the frame over it as it is.
constexpr SheetRegion SHEET_BLOCK_BODY{180, 60, CELL_SIZE, CELL_SIZE};
constexpr SheetRegion SHEET_BLOCK_FRAME{240, 0, CELL_SIZE, CELL_SIZE};
constexpr int SHEET_BLOCK_BODY_TINT[4] = {40, 180, 40, 90};

// The ball: one row of frames, in the order of the direction codes (rest,
// right, left, up, down).
constexpr int SHEET_SPRITE_ROW_Y = 120;
constexpr int SHEET_SPRITE_FRAMES = 5;

constexpr SheetRegion find_sprite_region(int frame)
{
    return {frame * CELL_SIZE, SHEET_SPRITE_ROW_Y, CELL_SIZE, CELL_SIZE};
}

// ---------------------------------------------------------------------------
// The bar: board row 0 shows only the lower half of its dark-ground tiles.
// ---------------------------------------------------------------------------

constexpr SheetRegion SHEET_BAR_STRIP{
    find_tile_region(SHEET_TILE_DARK_GROUND).x, CELL_SIZE / 2, CELL_SIZE,
    CELL_SIZE / 2};
constexpr SheetRegion SHEET_SOUND_ON{340, 175, 60, 30};
// Muted, the speaker is covered by the bar's own ground.
constexpr SheetRegion SHEET_SOUND_OFF{SHEET_BAR_STRIP.x, SHEET_BAR_STRIP.y,
                                      SHEET_BAR_STRIP.w, 28};

// The bar's three buttons, painted side by side as one strip.
constexpr SheetRegion SHEET_BUTTON_STRIP{10, 195, 240, 22};
constexpr int SHEET_BUTTON_INFO = 0;
constexpr int SHEET_BUTTON_REPLAY = 1;
constexpr int SHEET_BUTTON_MENU = 2;
constexpr int SHEET_BUTTON_COUNT = 3;
// Each button's body within the strip; its hot zone is these pixels.
constexpr SheetRegion SHEET_BUTTONS[SHEET_BUTTON_COUNT] = {
    {11, 195, 49, 19}, {91, 195, 79, 19}, {193, 195, 55, 19}};
// Lit copies of part of each button, painted lower in the sheet; drawn
// over the strip where the region (x, SHEET_HIGHLIGHT_SOURCE_Y, w, h) lies.
constexpr SheetRegion SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_COUNT] = {
    {15, 220, 50, 20}, {90, 220, 80, 20}, {192, 220, 58, 20}};
constexpr int SHEET_HIGHLIGHT_SOURCE_Y = 196;

// ---------------------------------------------------------------------------
// Level-select plates: the base under every cell, then one of the others.
// ---------------------------------------------------------------------------

constexpr SheetRegion SHEET_LEVEL_ICON_BASE{310, 140, 40, 27};
constexpr SheetRegion SHEET_LEVEL_ICON_REACHED{350, 140, 40, 27};
constexpr SheetRegion SHEET_LEVEL_ICON_PROGRESS{390, 140, 40, 27};
constexpr SheetRegion SHEET_LEVEL_ICON_LOCKED{430, 140, 40, 27};

// ---------------------------------------------------------------------------
// The ending picture. The boxes laid over the board are cut from it and
// drawn tinted black, so only their size matters.
// ---------------------------------------------------------------------------

constexpr SheetRegion SHEET_ENDING_PICTURE{0, 244, 660, 480};
constexpr SheetRegion SHEET_INFO_BOX{0, 244, 420, 300};
constexpr SheetRegion SHEET_MENU_BOX{0, 250, 300, 140};
constexpr SheetRegion SHEET_COMPLETE_BOX{0, 250, 300, 120};

// ---------------------------------------------------------------------------
// Screen places of the pieces the mouse picks, in window pixels.
// ---------------------------------------------------------------------------

// The bar's button strip.
constexpr int BUTTON_STRIP_X = 750;
constexpr int BUTTON_STRIP_Y = 6;

// Where a pixel of the button strip's part of the sheet lands on screen.
constexpr int place_strip_x(int sheet_x)
{
    return BUTTON_STRIP_X + sheet_x - SHEET_BUTTON_STRIP.x;
}

constexpr int place_strip_y(int sheet_y)
{
    return BUTTON_STRIP_Y + sheet_y - SHEET_BUTTON_STRIP.y;
}

// The bar over board row 0: a press on it belongs to the buttons and
// never walks.
constexpr int BAR_HEIGHT = 30;

// The level select's cells: a plate each, 10 across and 5 down. A cell's
// zone leaves out the plate's leftmost column, its top row and its two
// bottom rows.
constexpr int LEVEL_GRID_LEFT = 480;
constexpr int LEVEL_GRID_TOP = 250;
constexpr int LEVEL_GRID_PITCH_X = 45;
constexpr int LEVEL_GRID_PITCH_Y = 30;
constexpr int LEVEL_GRID_COLUMNS = 10;
constexpr int LEVEL_GRID_ROWS = 5;
constexpr int LEVEL_CELL_ZONE_INSET = 1;
constexpr int LEVEL_CELL_ZONE_BOTTOM_TRIM = 2;

// The level select's back button: the frame drawn round its text, and the
// zone that answers the mouse, which keeps clear of the frame's right and
// bottom lines.
constexpr int BACK_FRAME_LEFT = 635;
constexpr int BACK_FRAME_TOP = 438;
constexpr int BACK_FRAME_RIGHT = 765;
constexpr int BACK_FRAME_BOTTOM = 463;
constexpr int BACK_ZONE_LEFT = BACK_FRAME_LEFT + 1;
constexpr int BACK_ZONE_RIGHT = BACK_FRAME_RIGHT - 4;
constexpr int BACK_ZONE_TOP = BACK_FRAME_TOP;
constexpr int BACK_ZONE_BOTTOM = BACK_FRAME_BOTTOM - 3;

// "Kolekcje": the back button's twin, this much lower, frame and zone alike.
constexpr int LEVEL_SELECT_BUTTON_STEP = 35;

// A collection's page arrows, "<<" and ">>" left and right of the page
// number between the grid and the buttons.
constexpr int PAGE_ROW_Y = 406;
constexpr int PAGE_BACK_X = 620;
constexpr int PAGE_ON_X = 780;
constexpr int PAGE_ARROW_HALF_WIDTH = 20;
constexpr int PAGE_ARROW_HEIGHT = 22;

// The list of collections: a row per collection, the one chosen framed
// from 3 pixels above its text to 4 above the next row, and a back button
// under the list.
constexpr int COLLECTION_ROW_LEFT = 170;
constexpr int COLLECTION_ROW_RIGHT = 850;
constexpr int COLLECTION_ROWS_TOP = 140;
constexpr int COLLECTION_ROW_PITCH = 26;
constexpr int COLLECTION_LIST_ROWS = 16;
constexpr int COLLECTION_BACK_LEFT = 445;
constexpr int COLLECTION_BACK_RIGHT = 575;
constexpr int COLLECTION_BACK_TOP = 650;
constexpr int COLLECTION_BACK_BOTTOM = 675;
