// Pictures of the game's screens made from a sheet, to judge the art by.
#pragma once

#include "raster.h"

#include <allegro5/allegro_font.h>

// A room with the bar over it, as the game shows one, and samples of the other
// pieces.
Image render_board_preview(Image sheet, ALLEGRO_FONT *font);
// The ending screen: the ending picture scaled into place with the closing
// lines over it.
Image render_ending_preview(const Image &sheet, ALLEGRO_FONT *font);
