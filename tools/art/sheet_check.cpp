// Checks a written sheet for what the game relies on: its size, opaque terrain
// and ending picture, no colour the game keys out, clear ball corners, an open
// block frame.
#include "sheet_check.h"

#include "pixels.h"

#include <cstdio>

static const uint8_t *pixel_bytes(const Pixels &p, int x, int y)
{
    // Four bytes per pixel, row-major, with no bounds check; check_sheet tests the sheet's size
    // before any region is read.
    return &p.rgba[(size_t(y) * p.w + x) * 4];
}

static bool check_opaque(const Pixels &p, SheetRegion r, const char *what)
{
    // Stops at the first non-opaque pixel, so each region is reported at most once.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (pixel_bytes(p, x, y)[3] != 255) {
                std::fprintf(stderr, "%s is not opaque at (%d,%d)\n", what, x,
                             y);
                return false;
            }
    return true;
}

bool check_sheet(const std::string &path)
{
    Pixels p;
    if (!load_pixels(path, p)) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return false;
    }
    // A larger sheet is accepted; this check only guarantees that every layout region lies inside
    // the image.
    if (p.w < SHEET_WIDTH || p.h < SHEET_HEIGHT) {
        std::fprintf(stderr, "sheet is %dx%d, needs at least %dx%d\n", p.w, p.h,
                     SHEET_WIDTH, SHEET_HEIGHT);
        return false;
    }
    bool ok = true;
    const char *terrain_names[SHEET_TERRAIN_TILES] = {
        "ground tile", "dark ground tile", "floor tile", "target tile",
        "wall tile"};
    for (int n = 0; n < SHEET_TERRAIN_TILES; ++n)
        ok = check_opaque(p, find_tile_region(n), terrain_names[n]) && ok;
    ok = check_opaque(p, SHEET_ENDING_PICTURE, "closing picture") && ok;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t *o = pixel_bytes(p, x, y);
            // Only exact 255, 0, 255 with nonzero alpha fails; fully transparent magenta passes.
            // Setting y to p.h and breaking ends both loops after the first report.
            if (o[0] == 255 && o[1] == 0 && o[2] == 255 && o[3] > 0) {
                std::fprintf(
                    stderr,
                    "visible exact magenta at (%d,%d) would be keyed out\n", x,
                    y);
                ok = false;
                y = p.h;
                break;
            }
        }
    // A 3 × 3 square at each of the four corners of every ball frame must be fully transparent;
    // each offending pixel is reported separately.
    constexpr int corner = 3;
    for (int f = 0; f < SHEET_SPRITE_FRAMES; ++f) {
        SheetRegion frame = find_sprite_region(f);
        int x0 = frame.x, y0 = frame.y;
        for (int cy : {y0, y0 + CELL_SIZE - corner})
            for (int cx : {x0, x0 + CELL_SIZE - corner})
                for (int y = cy; y < cy + corner; ++y)
                    for (int x = cx; x < cx + corner; ++x)
                        if (pixel_bytes(p, x, y)[3] != 0) {
                            std::fprintf(stderr,
                                         "ball frame %d has an opaque corner "
                                         "at (%d,%d)\n",
                                         f, x, y);
                            ok = false;
                        }
    }
    // A target under a block must show through the frame's centre.
    SheetRegion fr = SHEET_BLOCK_FRAME;
    // Fails when the block frame's centre pixel has alpha above 128.
    if (pixel_bytes(p, fr.x + fr.w / 2, fr.y + fr.h / 2)[3] > 128) {
        std::fprintf(stderr, "block frame is not clear in the middle\n");
        ok = false;
    }
    return ok;
}
