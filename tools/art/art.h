// The art of the sheet and the app icon, painted procedurally into memory.
#pragma once

#include "raster.h"

#include <allegro5/allegro_font.h>

// The ball's frames in the sheet's sprite row, in this order.
enum Roll { roll_none, roll_right, roll_left, roll_up, roll_down };

// The tint the game lays the block's body on with when it composes the block
// tile.
constexpr Rgba BLOCK_TINT{
    SHEET_BLOCK_BODY_TINT[0] / 255.f, SHEET_BLOCK_BODY_TINT[1] / 255.f,
    SHEET_BLOCK_BODY_TINT[2] / 255.f, SHEET_BLOCK_BODY_TINT[3] / 255.f};

// The bar's level number colour.
extern const Rgb TEAL_TEXT;

// The level-select plates in the order the art numbers them.
constexpr SheetRegion LEVEL_ICON_REGIONS[] = {
    SHEET_LEVEL_ICON_BASE, SHEET_LEVEL_ICON_REACHED, SHEET_LEVEL_ICON_PROGRESS,
    SHEET_LEVEL_ICON_LOCKED};

// The whole sheet; the button labels are set in `button_font`.
Image render_sheet(ALLEGRO_FONT *button_font);
Image render_icon();
