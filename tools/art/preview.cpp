// Previews of a board and of the ending, drawn from the sheet the way the game
// draws them.
#include "preview.h"

#include "art.h"

#include <iterator>
#include <string>

// Both previews render at this size; the heads-up bar is tiled across this whole width in
// CELL_SIZE steps.
static constexpr int WINDOW_WIDTH = 1020;
static constexpr int WINDOW_HEIGHT = 710;
// Rows and columns both start here, so the first row and column of the room lie partly outside the
// image, and lay_patch clips them away.
static constexpr int BOARD_ORIGIN =
    -30; // the game scrolls the board half a cell up and left
static constexpr int SOUND_ICON_X = 690;

// A room as the game might show one: ',' dark ground, '.' ground, '#' wall, ' '
// floor,
// '*' target, 'B' block, 'X' block on a target, '@' ball.
static const char *const PREVIEW_BOARD[] = {
    ",,,,,,,,,,,,,,,,,,", ",................,", ",..##########....,",
    ",..#    #   ####.,", ",..# B    *    #.,", ",..#  ##X##  * #.,",
    ",..# *  @    B #.,", ",..##   #  ##  #.,", ",...#  X    *  #.,",
    ",...#B   ##    #.,", ",...############.,", ",................,",
    ",,,,,,,,,,,,,,,,,,",
};

// Builds the block tile inside the sheet itself: the tinted body goes down first and the frame
// over it. This runs on the copy that render_board_preview takes by value, so the caller's sheet
// is left as it was.
static void compose_block_tile(Image &sheet)
{
    SheetRegion block = find_tile_region(SHEET_TILE_BLOCK);
    blit_region(sheet, sheet, SHEET_BLOCK_BODY, block.x, block.y, BLOCK_TINT);
    blit_region(sheet, sheet, SHEET_BLOCK_FRAME, block.x, block.y);
}

// The mask is 8 pixels larger than the text's ink box and the text is centred in it, which leaves
// about 4 pixels of margin on each side. Stamping at (x - 4, y - 4) therefore puts the ink box's
// top-left corner near (x, y).
static void draw_text(Image &img, ALLEGRO_FONT *font, const char *text, int x,
                      int y, Rgb colour)
{
    int bx, by, bw, bh;
    al_get_text_dimensions(font, text, &bx, &by, &bw, &bh);
    Mask m = render_text_mask(font, text, bw + 8, bh + 8, (bw + 8) / 2.f,
                              (bh + 8) / 2.f);
    stamp_mask(img, m, x - 4, y - 4, colour, 1.f);
}

Image render_board_preview(Image sheet, ALLEGRO_FONT *font)
{
    // This must run before any block is drawn, because the block tile exists only after it.
    compose_block_tile(sheet);
    Image win = make_image(WINDOW_WIDTH, WINDOW_HEIGHT);
    // The inner loop stops at each row's terminating NUL, so rows are not required to share a
    // length.
    for (int row = 0; row < int(std::size(PREVIEW_BOARD)); ++row)
        for (int col = 0; PREVIEW_BOARD[row][col]; ++col) {
            char cell = PREVIEW_BOARD[row][col];
            int x = BOARD_ORIGIN + col * CELL_SIZE,
                y = BOARD_ORIGIN + row * CELL_SIZE;
            // Anything not listed here (' ', 'B', '@') falls through to floor. 'X' gets the target
            // tile, and a block is drawn over it below.
            int terrain = cell == ','   ? SHEET_TILE_DARK_GROUND
                          : cell == '.' ? SHEET_TILE_GROUND
                          : cell == '#' ? SHEET_TILE_WALL
                          : (cell == '*' || cell == 'X') ? SHEET_TILE_TARGET
                                                         : SHEET_TILE_FLOOR;
            blit_region(win, sheet, find_tile_region(terrain), x, y);
            if (cell == 'B' || cell == 'X')
                blit_region(win, sheet, find_tile_region(SHEET_TILE_BLOCK), x,
                            y);
            if (cell == '@')
                blit_region(win, sheet, find_sprite_region(roll_right), x, y);
        }
    // Heads-up bar over the top.
    for (int x = 0; x < WINDOW_WIDTH; x += CELL_SIZE)
        blit_region(win, sheet, SHEET_BAR_STRIP, x, 0);
    draw_text(win, font, "Poziom 3", 12, 7, TEAL_TEXT);
    draw_text(win, font, "Ruchy: 27   Pchnięcia: 9", 150, 7,
              rgb8(200, 200, 200));
    blit_region(win, sheet, SHEET_SOUND_ON, SOUND_ICON_X, 0);
    blit_region(win, sheet, SHEET_BUTTON_STRIP, BUTTON_STRIP_X, BUTTON_STRIP_Y);
    const SheetRegion &lit = SHEET_BUTTON_HIGHLIGHTS[SHEET_BUTTON_INFO];
    blit_region(win, sheet, lit, place_strip_x(lit.x),
                place_strip_y(SHEET_HIGHLIGHT_SOURCE_Y));
    // Sample of the other ball frames and the level-select plates along the
    // bottom.
    for (int f = 0; f < SHEET_SPRITE_FRAMES; ++f)
        blit_region(win, sheet, find_sprite_region(f), 20 + f * 64, 640);
    // Starts at 1 because entry 0 is the plate drawn under every icon. Labels run from 7 upward: i
    // = 1 shows "7".
    for (int i = 1; i < int(std::size(LEVEL_ICON_REGIONS)); ++i) {
        int x = 360 + i * 50, y = 660;
        blit_region(win, sheet, LEVEL_ICON_REGIONS[0], x, y);
        blit_region(win, sheet, LEVEL_ICON_REGIONS[i], x, y);
        std::string n = std::to_string(i + 6);
        // The dark copy sits one pixel down and right of the light one drawn after it, giving a
        // drop shadow.
        draw_text(win, font, n.c_str(), x + 14, y + 5, rgb8(60, 60, 60));
        draw_text(win, font, n.c_str(), x + 13, y + 4, rgb8(180, 180, 180));
    }
    return win;
}

Image render_ending_preview(const Image &sheet, ALLEGRO_FONT *font)
{
    // Inverse mapping: each window pixel looks up its own sheet pixel, truncated to an int. For
    // example, x = 180 gives sx = 0, and x = 1000 gives 820 / 1.01 ≈ 811.9, so sx = 811. Pixels
    // that map outside the ending picture keep the flat background.
    constexpr float picture_x = 180, picture_y = 120, picture_scale = 1.01f;
    Image win = make_image(WINDOW_WIDTH, WINDOW_HEIGHT);
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
        for (int x = 0; x < WINDOW_WIDTH; ++x) {
            int sx = int((x - picture_x) / picture_scale),
                sy = int((y - picture_y) / picture_scale);
            // Fully opaque background, so the window has no clear pixels anywhere.
            Rgba c = paint(rgb8(20, 30, 34));
            if (sx >= 0 && sy >= 0 && sx < SHEET_ENDING_PICTURE.w &&
                sy < SHEET_ENDING_PICTURE.h)
                c = pixel_of(sheet, SHEET_ENDING_PICTURE.x + sx,
                             SHEET_ENDING_PICTURE.y + sy);
            pixel_at(win, x, y) = c;
        }
    draw_text(win, font, "I to już wszystko", 240, 540, {0, 0, 0});
    draw_text(win, font, "[ENTER] - nowa gra", 650, 535, {0, 0, 0});
    return win;
}
