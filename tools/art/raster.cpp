// The art tool's rasteriser: noise, distance shapes, image regions and text
// masks.
#include "raster.h"

#include <allegro5/allegro.h>

// ---------------------------------------------------------------- noise

static float hash_unit(int x, int y, int seed)
{
    // Unsigned arithmetic wraps modulo 2^32. The low 24 bits divided by 2^24 give a value in [0,
    // 1); the largest, 0xffffff, gives about 0.99999994.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u +
                 uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777216.f;
}

static int wrap_index(int i, int period)
{
    // A double modulo keeps negative indices in range: i = -1 with period 4 gives (-1 + 4) % 4 =
    // 3. A period of 0 leaves the index unwrapped.
    return period > 0 ? ((i % period) + period) % period : i;
}

float value_noise(float x, float y, int period, int seed)
{
    // floor rather than truncation, so negative coordinates fall into the correct lattice cell.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Smoothstep easing of the fractions, so the interpolation has no visible creases at lattice
    // lines.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Wrapping the right and bottom corners makes cell period-1 blend into cell 0, which is what
    // makes the noise repeat.
    int x0 = wrap_index(xi, period), x1 = wrap_index(xi + 1, period);
    int y0 = wrap_index(yi, period), y1 = wrap_index(yi + 1, period);
    float top = lerp(hash_unit(x0, y0, seed), hash_unit(x1, y0, seed), fx);
    float bottom = lerp(hash_unit(x0, y1, seed), hash_unit(x1, y1, seed), fx);
    return lerp(top, bottom, fy);
}

float tile_fbm(float x, float y, int cells, int octaves, int seed)
{
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        // Octave o spreads `cells << o` lattice cells over one CELL_SIZE span, with a period of
        // the same number. Every octave therefore repeats exactly once per tile.
        int period = cells << o;
        // Example: cells = 2 with 3 octaves uses periods 2, 4, 8 and amplitudes 1, 0.5, 0.25.
        // Dividing by the weight sum of 1.75 keeps the result in 0..1.
        sum += amp * value_noise(x / CELL_SIZE * period, y / CELL_SIZE * period,
                                 period, seed + o * 31);
        weight += amp;
        amp *= 0.5f;
    }
    return sum / weight;
}

float free_fbm(float x, float y, int octaves, int seed)
{
    float sum = 0, weight = 0, amp = 1, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        // Period 0 disables wrapping, so this noise never repeats.
        sum += amp * value_noise(x * freq, y * freq, 0, seed + o * 17);
        weight += amp;
        amp *= 0.5f;
        freq *= 2;
    }
    return sum / weight;
}

// ---------------------------------------------------------------- shapes and
// light

float box_distance(float x, float y, float x0, float y0, float x1, float y1,
                   float radius)
{
    // Shrinks the half-extents by the radius; q is how far the point lies beyond that inner box on
    // each axis. Example: box 0..10 on both axes, radius 2, point (5, 5): qx = qy = -3, the
    // outside part is 0, the inside part is -3, and -3 - 2 gives -5, five pixels inside the edge.
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float qx = std::fabs(x - cx) - ((x1 - x0) / 2 - radius);
    float qy = std::fabs(y - cy) - ((y1 - y0) / 2 - radius);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    // Outside the box only positive q counts; inside, the larger (less negative) axis gives the
    // distance to the nearer side.
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float circle_distance(float x, float y, float cx, float cy, float radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

float segment_distance(float x, float y, float ax, float ay, float bx, float by,
                       float *along)
{
    float vx = bx - ax, vy = by - ay;
    // Projects the point onto the segment, clamping t to 0..1, so beyond either end the distance
    // is measured to that endpoint.
    float t = clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
    if (along) *along = t;
    return std::hypot(x - ax - vx * t, y - ay - vy * t);
}

float inside(float distance)
{
    // A one-pixel ramp across the edge: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
    return clamp01(0.5f - distance);
}

// ---------------------------------------------------------------- images

Image make_image(int w, int h)
{
    // Rgba defaults to all zeros, so a new image is fully transparent.
    return {w, h, std::vector<Rgba>(size_t(w) * h)};
}

Rgba &pixel_at(Image &img, int x, int y)
{
    // Row-major with no bounds check; callers keep x and y inside the image.
    return img.px[size_t(y) * img.w + x];
}

Rgba pixel_of(const Image &img, int x, int y)
{
    return img.px[size_t(y) * img.w + x];
}

void render_region(Image &img, SheetRegion r, const Shader &shade, int samples)
{
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            Rgba sum;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    // Samples sit at sub-cell centres in the region's local coordinates; with 4
                    // samples the offsets are 0.125, 0.375, 0.625 and 0.875. Summing premultiplied
                    // values and then scaling by 1/(samples²) averages coverage and colour
                    // together.
                    Rgba c = shade(x + (i + 0.5f) / samples,
                                   y + (j + 0.5f) / samples);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            pixel_at(img, r.x + x, r.y + y) =
                fade(sum, 1.f / (samples * samples));
        }
}

// Lays a w x h patch over an image with its corner at (ox, oy), clipped to the
// image; `top(x, y)` is the patch's pixel.
template <class Patch>
static void lay_patch(Image &img, int ox, int oy, int w, int h, Patch top)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int tx = ox + x, ty = oy + y;
            if (tx < 0 || ty < 0 || tx >= img.w || ty >= img.h) continue;
            // The patch pixel is composited over what is already there, using premultiplied
            // `over`.
            pixel_at(img, tx, ty) = over(top(x, y), pixel_of(img, tx, ty));
        }
}

void blit_region(Image &dst, const Image &src, SheetRegion from, int dx, int dy,
                 Rgba tint_by)
{
    lay_patch(dst, dx, dy, from.w, from.h, [&](int x, int y) {
        // The tint is applied to the source pixel before compositing, as Allegro's tinted draw
        // does.
        return tint(pixel_of(src, from.x + x, from.y + y), tint_by);
    });
}

// Overwrites pixels without blending or clipping, so the destination rectangle must lie inside
// dst.
void copy_region(Image &dst, const Image &src, SheetRegion from, int dx, int dy)
{
    for (int y = 0; y < from.h; ++y)
        for (int x = 0; x < from.w; ++x)
            pixel_at(dst, dx + x, dy + y) =
                pixel_of(src, from.x + x, from.y + y);
}

// ---------------------------------------------------------------- text masks

static float mask_at(const Mask &m, int x, int y)
{
    // Reads outside the mask return 0, so blur_mask treats the border as empty.
    if (x < 0 || y < 0 || x >= m.w || y >= m.h) return 0;
    return m.a[size_t(y) * m.w + x];
}

Mask render_text_mask(ALLEGRO_FONT *font, const char *text, int w, int h,
                      float cx, float cy)
{
    ALLEGRO_BITMAP *bmp = al_create_bitmap(w, h);
    al_set_target_bitmap(bmp);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    int bx, by, bw, bh;
    al_get_text_dimensions(font, text, &bx, &by, &bw, &bh);
    // The ink box begins bx, by from the draw point. Subtracting those offsets and half the ink
    // size centres the ink itself on (cx, cy), rounded to whole pixels.
    al_draw_text(font, al_map_rgb(255, 255, 255),
                 std::round(cx - bx - bw / 2.f), std::round(cy - by - bh / 2.f),
                 0, text);
    Mask m{w, h, std::vector<float>(size_t(w) * h)};
    // In this little-endian ABGR format the bytes of each pixel are R, G, B, A in memory, so byte
    // 3 is alpha. Rows are stepped by pitch, which need not equal w * 4.
    ALLEGRO_LOCKED_REGION *lock = al_lock_bitmap(
        bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < h; ++y) {
        const uint8_t *row =
            static_cast<const uint8_t *>(lock->data) + y * lock->pitch;
        for (int x = 0; x < w; ++x)
            m.a[size_t(y) * w + x] = row[x * 4 + 3] / 255.f;
    }
    al_unlock_bitmap(bmp);
    al_destroy_bitmap(bmp);
    return m;
}

Mask blur_mask(const Mask &m, int radius)
{
    Mask out = m;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float sum = 0, weight = 0;
            for (int j = -radius; j <= radius; ++j)
                for (int i = -radius; i <= radius; ++i) {
                    // Weights fall off as exp(-d²/r²) and are normalised by their sum. With radius
                    // 1 the centre weighs 1, edge neighbours about 0.37, and corner neighbours
                    // about 0.14.
                    float k =
                        std::exp(-float(i * i + j * j) / (radius * radius));
                    sum += k * mask_at(m, x + i, y + j);
                    weight += k;
                }
            out.a[size_t(y) * m.w + x] = sum / weight;
        }
    return out;
}

void stamp_mask(Image &img, const Mask &m, int ox, int oy, Rgb colour,
                float alpha)
{
    // Where the mask is empty the patch is clear, which `over` leaves the image
    // as it was.
    lay_patch(img, ox, oy, m.w, m.h, [&](int x, int y) {
        // paint clamps the product to 0..1 and premultiplies the colour by it.
        return paint(colour, mask_at(m, x, y) * alpha);
    });
}
