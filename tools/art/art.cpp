// The art itself: every picture of the sheet and the app icon as shaders, and
// the sheet assembled from them at the regions of sheet_layout.h.
#include "art.h"

#include <allegro5/allegro.h>

#include <iterator>

const Rgb TEAL_TEXT = rgb8(100, 180, 180);

static constexpr int ICON_SIZE = 256;
static const char *const BUTTON_LABELS[SHEET_BUTTON_COUNT] = {"INFO", "REPLAY",
                                                              "MENU"};

// ---------------------------------------------------------------- palette

static const Rgb STONE_LIGHT = rgb8(168, 172, 160);
static const Rgb STONE_SHADOW = rgb8(120, 128, 122);
static const Rgb GROUT = rgb8(52, 62, 62);
static const Rgb MOSS = rgb8(58, 96, 80);
static const Rgb MOSS_DARK = rgb8(36, 66, 56);
static const Rgb SLATE = rgb8(36, 46, 52);
static const Rgb WALL_FACE = rgb8(74, 98, 102);
static const Rgb WALL_DARK = rgb8(34, 48, 52);
static const Rgb AMBER = rgb8(255, 186, 72);
static const Rgb AMBER_CORE = rgb8(255, 236, 170);
static const Rgb GLASS_FRAME = rgb8(38, 104, 78);
static const Rgb BRASS = rgb8(214, 184, 104);
static const Rgb CORAL = rgb8(232, 98, 72);
static const Rgb CREAM = rgb8(255, 238, 214);
static const Rgb PALE_GREY = rgb8(210, 220, 216);

// ---------------------------------------------------------------- terrain

// Moss with scattered pebbles: the open ground around the rooms.
static Rgba shade_ground(float x, float y)
{
    float n = tile_fbm(x, y, 4, 4, 11);
    float fine = tile_fbm(x, y, 15, 2, 12);
    Rgb c = mix(MOSS_DARK, MOSS, smooth(0.25f, 0.75f, n));
    c = scale(c, 0.88f + 0.24f * fine);
    // Tiny pale leaves where the fine noise peaks break up the repeat of the
    // tile.
    float leaves = smooth(0.64f, 0.72f, tile_fbm(x, y, 20, 1, 13));
    c = mix(c, rgb8(104, 146, 114), 0.3f * leaves);
    struct Pebble {
        float x, y, rx, ry;
    };
    constexpr Pebble pebbles[] = {
        {14, 19, 3.2f, 2.4f}, {43, 40, 2.6f, 2.0f}, {31, 51, 1.8f, 1.5f}};
    for (const Pebble &p : pebbles) {
        auto height = [&](float px, float py) {
            float d = std::hypot((px - p.x) / p.rx, (py - p.y) / p.ry);
            return std::sqrt(std::max(0.f, 1 - d * d));
        };
        float d = std::hypot((x - p.x) / p.rx, (y - p.y) / p.ry);
        float shadow = 0.7f *
                       (1 - smooth(0.8f, 1.6f,
                                   std::hypot((x - p.x - 1.2f) / p.rx,
                                              (y - p.y - 1.5f) / p.ry))) *
                       0.35f;
        c = scale(c, 1 - shadow);
        float cover = clamp01((1 - d) * p.rx);
        Rgb pebble = scale(mix(MOSS, STONE_SHADOW, 0.6f),
                           0.5f + 0.4f * light_height(height, x, y, 2.f));
        c = mix(c, pebble, cover);
    }
    return paint(c);
}

// Dark, calm SLATE; its lower half doubles as the backdrop of the heads-up bar.
static Rgba shade_dark_ground(float x, float y)
{
    float n = tile_fbm(x, y, 2, 4, 21);
    float grain = tile_fbm(x, y, 12, 2, 22);
    Rgb c = scale(SLATE, 0.86f + 0.22f * n + 0.06f * grain);
    // A faint seam along the top edge gives the rows texture without touching
    // the bar half.
    float seam = 1 - smooth(0.f, 2.5f, y);
    c = scale(c, 1 - 0.25f * seam);
    return paint(c);
}

static float slab_height(float x, float y)
{
    constexpr float bevel = 4.f;
    float d =
        box_distance(x, y, 1.f, 1.f, CELL_SIZE - 1.f, CELL_SIZE - 1.f, 4.f);
    return smooth(0.f, bevel, -d);
}

// Paving slab with a GROUT line shared with the neighbouring tiles.
static Rgb shade_slab(float x, float y, int seed)
{
    float n = tile_fbm(x, y, 3, 4, seed);
    float grain = tile_fbm(x, y, 20, 1, seed + 5);
    Rgb c = mix(STONE_SHADOW, STONE_LIGHT, 0.35f + 0.5f * n);
    c = scale(c, 0.95f + 0.08f * grain);
    c = scale(c, 0.88f + 0.12f * light_height(slab_height, x, y, 1.6f));
    float d =
        box_distance(x, y, 1.f, 1.f, CELL_SIZE - 1.f, CELL_SIZE - 1.f, 4.f);
    return mix(GROUT, c, inside(d));
}

static Rgba shade_floor(float x, float y)
{
    return paint(shade_slab(x, y, 31));
}

static constexpr float TARGET_CENTER = CELL_SIZE / 2.f;
static constexpr float RING_RADIUS = 16.f;
static constexpr float RING_WIDTH = 3.2f;

// Floor with an inset glowing ring; the block's glass is thin enough to show
// it.
static Rgba shade_target(float x, float y)
{
    Rgb c = shade_slab(x, y, 41);
    float r = std::hypot(x - TARGET_CENTER, y - TARGET_CENTER);
    // Engraved groove: darker, with its lower-right rim catching the light.
    float groove =
        1 - smooth(RING_WIDTH, RING_WIDTH + 2.5f, std::fabs(r - RING_RADIUS));
    float lit_rim = clamp01(((x - TARGET_CENTER) + (y - TARGET_CENTER)) /
                            (1.4f * r + 0.01f)) *
                    groove;
    c = scale(c, 1 - 0.35f * groove + 0.15f * lit_rim);
    float glow = std::exp(-std::pow((r - RING_RADIUS) / 6.f, 2.f));
    c = mix(c, add(c, scale(AMBER, 0.5f)), 0.6f * glow);
    float ring = inside(std::fabs(r - RING_RADIUS) - RING_WIDTH / 2);
    Rgb ring_colour =
        mix(AMBER, AMBER_CORE,
            1 - smooth(0.f, RING_WIDTH / 2, std::fabs(r - RING_RADIUS)));
    c = mix(c, ring_colour, ring);
    // A small diamond marks the very centre.
    float diamond =
        std::fabs(x - TARGET_CENTER) + std::fabs(y - TARGET_CENTER) - 4.f;
    c = mix(c, mix(AMBER, AMBER_CORE, 0.5f), inside(diamond) * 0.9f);
    return paint(c);
}

static float wall_height(float x, float y)
{
    constexpr float bevel = 7.f;
    float d =
        box_distance(x, y, 0.5f, 0.5f, CELL_SIZE - 0.5f, CELL_SIZE - 0.5f, 5.f);
    float chips = tile_fbm(x, y, 5, 3, 51);
    return smooth(0.f, bevel, -d) * (0.85f + 0.15f * chips);
}

// Raised stone block with a chiselled bevel.
static Rgba shade_wall(float x, float y)
{
    float n = tile_fbm(x, y, 3, 5, 52);
    Rgb c = mix(WALL_DARK, WALL_FACE, 0.55f + 0.45f * n);
    float light = light_height(wall_height, x, y, 3.f);
    c = scale(c, 0.55f + 0.45f * light);
    float d =
        box_distance(x, y, 0.5f, 0.5f, CELL_SIZE - 0.5f, CELL_SIZE - 0.5f, 5.f);
    float outline = smooth(-1.5f, 0.f, d);
    return paint(mix(c, rgb8(20, 28, 30), outline));
}

// ---------------------------------------------------------------- block

static constexpr float BLOCK_INSET = 3.f;
static constexpr float BLOCK_RADIUS = 6.f;
static constexpr float FRAME_WIDTH = 7.f;

static float block_distance(float x, float y)
{
    return box_distance(x, y, BLOCK_INSET, BLOCK_INSET, CELL_SIZE - BLOCK_INSET,
                        CELL_SIZE - BLOCK_INSET, BLOCK_RADIUS);
}

// Drawn first and untinted: a soft drop shadow outside the block only, so a
// target stays bright.
static Rgba shade_block_shadow(float x, float y)
{
    float d = box_distance(x - 2.f, y - 3.f, BLOCK_INSET, BLOCK_INSET,
                           CELL_SIZE - BLOCK_INSET, CELL_SIZE - BLOCK_INSET,
                           BLOCK_RADIUS);
    float shadow = 0.45f * (1 - smooth(-2.f, 3.f, d));
    return paint({0, 0, 0}, shadow * (1 - inside(block_distance(x, y))));
}

// Grey facets of a pyramid-cut gem; the game tints them green and 35% opaque.
static Rgba shade_block_body(float x, float y)
{
    float cover = inside(block_distance(x, y) + 0.5f);
    float u = x - CELL_SIZE / 2.f, v = y - CELL_SIZE / 2.f;
    constexpr float table = 9.f; // half size of the flat top
    float lum;
    if (std::max(std::fabs(u), std::fabs(v)) < table)
        lum = 0.78f;
    else if (std::fabs(v) >= std::fabs(u))
        lum = v < 0 ? 1.0f : 0.38f;
    else
        lum = u < 0 ? 0.8f : 0.52f;
    // Light falls off across each facet so the glass does not look flat.
    lum *= 0.9f + 0.1f * clamp01(1 - (u + v) / 60.f);
    return paint({lum, lum, lum}, cover);
}

static float frame_height(float x, float y)
{
    float d = -block_distance(x, y);
    // Rounded rim: rises from the outer edge, falls back towards the glass.
    float t = clamp01(d / FRAME_WIDTH);
    return std::sin(t * PI) * 0.9f + 0.1f;
}

// Frame and highlights drawn over the tinted glass; its centre stays clear for
// the target below.
static Rgba shade_block_frame(float x, float y)
{
    float d = block_distance(x, y);
    float rim = inside(d) * inside(-d - FRAME_WIDTH);
    Rgba out;
    if (rim > 0) {
        float light = light_height(frame_height, x, y, 3.5f);
        Rgb c = scale(GLASS_FRAME, 0.45f + 0.6f * light);
        c = add(c, scale(rgb8(255, 255, 230),
                         0.35f * std::pow(std::max(0.f, light - 1.f), 1.5f)));
        // Dark lines at the outer and inner edges keep the block crisp on any
        // floor.
        float edge = std::max(smooth(-1.2f, 0.f, d),
                              smooth(-FRAME_WIDTH + 1.2f, -FRAME_WIDTH, d));
        c = mix(c, rgb8(12, 40, 30), edge * 0.85f);
        out = paint(c, rim);
    }
    // Brass studs in the corners.
    constexpr float stud_offset = BLOCK_INSET + FRAME_WIDTH / 2;
    for (float sx : {stud_offset, CELL_SIZE - stud_offset})
        for (float sy : {stud_offset, CELL_SIZE - stud_offset}) {
            float sd = circle_distance(x, y, sx, sy, 2.4f);
            if (sd < 1) {
                float shine = clamp01(
                    1 - std::hypot(x - sx + 0.8f, y - sy + 0.8f) / 2.4f);
                out = over(
                    paint(mix(scale(BRASS, 0.6f), rgb8(255, 248, 210), shine),
                          inside(sd)),
                    out);
            }
        }
    // Glints on the glass: a diagonal sheen and a soft reflection along the
    // top.
    float inner = inside(d + FRAME_WIDTH);
    float along;
    float sheen = segment_distance(x, y, 14, 30, 30, 14, &along);
    float sheen_alpha = 0.5f * inside(sheen - 2.2f) * std::sin(along * PI);
    float sheen2 = segment_distance(x, y, 20, 36, 36, 20, &along);
    sheen_alpha = std::max(sheen_alpha,
                           0.25f * inside(sheen2 - 1.f) * std::sin(along * PI));
    float top_glow = 0.18f * (1 - smooth(BLOCK_INSET + FRAME_WIDTH,
                                         BLOCK_INSET + FRAME_WIDTH + 8, y));
    out = over(out, paint({1, 1, 1}, (sheen_alpha + top_glow) * inner));
    return out;
}

// The block as the game composes it at start-up, for the icon and the preview
// of a level.
static Rgba shade_composed_block(float x, float y)
{
    Rgba c = shade_block_shadow(x, y);
    c = over(tint(shade_block_body(x, y), BLOCK_TINT), c);
    return over(shade_block_frame(x, y), c);
}

// ---------------------------------------------------------------- ball

static constexpr float BALL_RADIUS = 19.f;
static constexpr float ROLL_LEAD =
    4.f; // the rolling ball sits ahead of centre, its trail behind

static void roll_direction(Roll roll, float &dx, float &dy)
{
    dx = roll == roll_right ? 1.f : roll == roll_left ? -1.f : 0.f;
    dy = roll == roll_down ? 1.f : roll == roll_up ? -1.f : 0.f;
}

// A glossy CORAL ball with a CREAM band; the band leans the way the ball rolls.
static Rgba shade_ball(float x, float y, Roll roll)
{
    float dir_x, dir_y;
    roll_direction(roll, dir_x, dir_y);
    float cx = CELL_SIZE / 2.f + ROLL_LEAD * dir_x,
          cy = CELL_SIZE / 2.f + ROLL_LEAD * dir_y;

    Rgba out;
    // Contact shadow.
    float sd = std::hypot((x - cx - 2.5f) / (BALL_RADIUS * 0.95f),
                          (y - cy - 4.f) / (BALL_RADIUS * 0.85f));
    out = paint({0, 0, 0}, 0.4f * (1 - smooth(0.75f, 1.05f, sd)));

    // Motion trail: three tapering streaks behind the ball.
    if (roll != roll_none) {
        constexpr float offsets[] = {-10.f, 0.f, 10.f};
        constexpr float lengths[] = {10.f, 15.f, 10.f};
        float px = -dir_y, py = dir_x;
        for (int i = 0; i < 3; ++i) {
            // Lines start under the ball's rim so they seem to leave it.
            float start =
                std::sqrt(BALL_RADIUS * BALL_RADIUS - offsets[i] * offsets[i]) -
                2.f;
            float ax = cx + px * offsets[i] - dir_x * start,
                  ay = cy + py * offsets[i] - dir_y * start;
            float bx = ax - dir_x * lengths[i], by = ay - dir_y * lengths[i];
            float along;
            float d = segment_distance(x, y, ax, ay, bx, by, &along);
            float alpha = 0.9f * (1 - along) * inside(d - 1.7f + along);
            out = over(paint(CREAM, alpha), out);
        }
    }

    float dx = (x - cx) / BALL_RADIUS, dy = (y - cy) / BALL_RADIUS;
    float dist = std::hypot(x - cx, y - cy);
    float cover = inside(dist - BALL_RADIUS);
    if (cover <= 0) return out;
    float d2 = std::min(1.f, dx * dx + dy * dy);
    float nz = std::sqrt(1 - d2);
    // Band: points within a slab of the sphere, its axis tipped towards the
    // rolling direction.
    float ax = 0.5f, ay = -0.5f, az = 0.7f;
    if (roll != roll_none) {
        ax = dir_x;
        ay = dir_y;
        az = 0.3f;
    }
    float alen = std::sqrt(ax * ax + ay * ay + az * az);
    float band_pos = (dx * ax + dy * ay + nz * az) / alen;
    float band =
        1 - smooth(0.2f, 0.26f,
                   std::fabs(band_pos - (roll == roll_none ? 0.f : 0.3f)));
    Rgb base = mix(CORAL, CREAM, band * 0.9f);

    constexpr float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    float diffuse = std::max(0.f, dx * lx + dy * ly + nz * lz);
    Rgb c = scale(base, 0.3f + 0.85f * diffuse);
    // Warm light bounced up from the floor along the lower edge.
    c = add(c, scale(rgb8(255, 140, 100),
                     0.22f * std::pow(clamp01(dy + 0.2f), 2.f) * (1 - nz)));
    float hx = lx, hy = ly, hz = lz + 1;
    float hlen = std::sqrt(hx * hx + hy * hy + hz * hz);
    float glint =
        std::pow(std::max(0.f, (dx * hx + dy * hy + nz * hz) / hlen), 60.f);
    c = add(c, scale({1, 1, 1}, 0.9f * glint));
    c = mix(c, rgb8(90, 28, 20),
            smooth(BALL_RADIUS - 1.6f, BALL_RADIUS, dist) * 0.8f);
    return over(paint(c, cover), out);
}

// ---------------------------------------------------------------- small icons

static float plate_height(float x, float y, SheetRegion r)
{
    float d = box_distance(x, y, 2, 2, r.w - 2.f, r.h - 2.f, 4.f);
    return smooth(0.f, 3.f, -d);
}

// Level-select plate: mid-toned so both the dark and the light digits read on
// it.
static Rgba shade_level_plate(float x, float y, SheetRegion r, Rgb colour,
                              float texture)
{
    float d = box_distance(x, y, 2, 2, r.w - 2.f, r.h - 2.f, 4.f);
    float light = light_height(
        [&](float px, float py) { return plate_height(px, py, r); }, x, y,
        2.5f);
    float n = value_noise(x / 4, y / 4, 0, 61);
    Rgb c = scale(colour, (0.6f + 0.4f * light) *
                              (1 - texture + texture * (0.85f + 0.3f * n)));
    c = mix(c, rgb8(16, 26, 28), smooth(-1.f, 0.f, d) * 0.8f);
    return paint(c, inside(d));
}

static Rgba shade_level_socket(float x, float y, SheetRegion r)
{
    float d = box_distance(x, y, 0.5f, 0.5f, r.w - 0.5f, r.h - 0.5f, 5.f);
    float inner_shadow = smooth(-4.f, 0.f, d) * 0.5f;
    return paint(mix(rgb8(22, 32, 36), rgb8(6, 10, 12), inner_shadow),
                 inside(d) * 0.8f);
}

static Rgba shade_level_icon(int which, float x, float y)
{
    SheetRegion r = LEVEL_ICON_REGIONS[which];
    switch (which) {
    case 0: return shade_level_socket(x, y, r);
    case 1: return shade_level_plate(x, y, r, rgb8(104, 156, 152), 0.3f);
    case 2: {
        // The highest level reached glows AMBER.
        Rgba plate = shade_level_plate(x, y, r, rgb8(222, 170, 84), 0.2f);
        float d = box_distance(x, y, 2, 2, r.w - 2.f, r.h - 2.f, 4.f);
        Rgba halo =
            paint(AMBER_CORE,
                  0.6f * (1 - smooth(-2.f, 0.f, std::fabs(d + 1.5f) - 1.f)) *
                      inside(d));
        return over(halo, plate);
    }
    default: {
        // Locked: dull grey stone with faint hatching.
        Rgba plate = shade_level_plate(x, y, r, rgb8(104, 108, 110), 0.4f);
        float hatch = std::fabs(std::fmod(x + y + 100.f, 6.f) - 3.f);
        return over(
            paint({0, 0, 0}, 0.12f * (1 - smooth(0.6f, 1.2f, hatch)) * plate.a),
            plate);
    }
    }
}

// Speaker with three sound waves, pale on the dark bar.
static Rgba shade_sound_icon(float x, float y)
{
    constexpr float cx = 22.f, cy = 15.f;
    float body = box_distance(x, y, cx - 8, cy - 4, cx - 2, cy + 4, 1.f);
    // The cone widens from the body to the right.
    float t = clamp01((x - (cx - 2)) / 7.f);
    float half_height = 4 + 6 * t;
    float cone =
        std::max({std::fabs(y - cy) - half_height, cx - 2 - x, x - (cx + 5)});
    float speaker = std::min(body, cone - 0.3f);
    float alpha = inside(speaker);
    float r = std::hypot(x - (cx + 3), y - cy);
    float angle = std::fabs(std::atan2(y - cy, x - (cx + 3)));
    for (int i = 0; i < 3; ++i) {
        float radius = 9.f + 5.f * i;
        float arc =
            std::max(std::fabs(r - radius) - 1.1f, (angle - 0.8f) * radius);
        alpha = std::max(alpha, inside(arc) * (1 - 0.15f * i));
    }
    Rgb c = mix(PALE_GREY, TEAL_TEXT, clamp01((y - 5) / 25.f) * 0.4f);
    return paint(c, alpha);
}

// The button body as a shader in sheet coordinates; `lit` adds a glow that
// fades out well before the parts of the button the highlight copy does not
// cover.
static Rgba shade_button(float x, float y, int which, bool lit)
{
    const SheetRegion &body = SHEET_BUTTONS[which];
    float x0 = body.x, x1 = body.x + body.w;
    float y0 = body.y, y1 = body.y + body.h;
    float d = box_distance(x, y, x0, y0, x1, y1, 5.f);
    float t = clamp01((y - y0) / (y1 - y0));
    Rgb c = mix(rgb8(66, 112, 112), rgb8(30, 58, 62), t);
    float top_light = 1 - smooth(0.f, 2.5f, y - y0 - 1.f);
    c = add(c, scale(rgb8(120, 170, 160), 0.4f * top_light));
    if (lit) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        float reach =
            cx - std::max(x0, float(SHEET_BUTTON_HIGHLIGHTS[which].x));
        float sigma_x = reach / 2.2f, sigma_y = 3.5f;
        float glow = std::exp(-std::pow((x - cx) / sigma_x, 2.f) -
                              std::pow((y - cy) / sigma_y, 2.f));
        c = add(c, scale(rgb8(140, 120, 50), glow));
    }
    c = mix(c, rgb8(12, 22, 24), smooth(-1.3f, 0.f, d));
    return paint(c, inside(d));
}

// The full button strip, in its own image the size of the sheet so coordinates
// match.
static Image render_button_strip(ALLEGRO_FONT *font, int lit_button)
{
    Image img = make_image(SHEET_WIDTH,
                           SHEET_BUTTON_STRIP.y + SHEET_BUTTON_STRIP.h + 1);
    SheetRegion r = SHEET_BUTTON_STRIP;
    render_region(img, r, [&](float x, float y) {
        Rgba c;
        for (int b = 0; b < SHEET_BUTTON_COUNT; ++b)
            c = over(shade_button(x + r.x, y + r.y, b, b == lit_button), c);
        return c;
    });
    for (int b = 0; b < SHEET_BUTTON_COUNT; ++b) {
        const SheetRegion &body = SHEET_BUTTONS[b];
        Mask m = render_text_mask(font, BUTTON_LABELS[b], body.w, body.h,
                                  body.w / 2.f, body.h / 2.f + 0.5f);
        bool lit = b == lit_button;
        if (lit) stamp_mask(img, blur_mask(m, 2), body.x, body.y, AMBER, 0.9f);
        // A dark drop under the letters lifts them off the button.
        stamp_mask(img, m, body.x, body.y + 1, rgb8(8, 20, 22), 0.8f);
        stamp_mask(img, m, body.x, body.y,
                   lit ? rgb8(255, 246, 214) : PALE_GREY, 1.f);
    }
    return img;
}

// ---------------------------------------------------------------- closing
// picture

static constexpr float HORIZON_Y = 300.f;
static constexpr float TERRACE_TOP = 334.f;
static constexpr float TERRACE_FRONT = 358.f;
static constexpr float LAKE_TOP = 394.f;
static constexpr float SUN_X = 470.f, SUN_Y = 238.f, SUN_RADIUS = 30.f;

static Rgb sky_colour(float y)
{
    const Rgb zenith = rgb8(34, 78, 100), middle = rgb8(104, 158, 166),
              horizon = rgb8(250, 214, 168);
    if (y < 170) return mix(zenith, middle, smooth(0.f, 170.f, y));
    return mix(middle, horizon, smooth(170.f, HORIZON_Y, y));
}

static Rgb shade_sky(float x, float y)
{
    Rgb c = sky_colour(y);
    float sun_d = std::hypot(x - SUN_X, y - SUN_Y);
    c = add(c, scale(rgb8(255, 190, 120), 0.55f * std::exp(-sun_d / 70.f)));
    c = mix(c, rgb8(255, 246, 222), inside(sun_d - SUN_RADIUS));
    // Wisps of cloud, lit warm from below near the horizon.
    float n = free_fbm(x / 150.f, y / 38.f, 5, 71);
    float cloud = smooth(0.52f, 0.72f, n) * (1 - smooth(150.f, 230.f, y));
    float underside = free_fbm(x / 150.f, (y - 6) / 38.f, 5, 71) - n;
    Rgb cloud_c = mix(rgb8(236, 236, 228), rgb8(255, 200, 170),
                      clamp01(0.5f + 8 * underside) * smooth(40.f, 200.f, y));
    return mix(c, cloud_c, cloud * 0.75f);
}

static float ridge(float x, float base, float height, float scale_x, int seed)
{
    return base - height * free_fbm(x / scale_x, 0.5f, 5, seed);
}

// Board-world cube seen in a light oblique view: front face, top and right
// side.
struct Cube {
    float x, bottom, size;
    bool glass;
};

static constexpr float CUBE_DEPTH = 11.f;

static Rgba shade_cube(float x, float y, const Cube &c)
{
    float top = c.bottom - c.size;
    float left = c.x, right = c.x + c.size;
    auto face_colour = [&](Rgb glass, Rgb stone) {
        return c.glass ? glass : stone;
    };
    // Front face: the in-game block itself, scaled, over dark glass so the cube
    // reads solid.
    if (x >= left && x < right && y >= top && y < c.bottom) {
        float u = (x - left) / c.size * CELL_SIZE,
              v = (y - top) / c.size * CELL_SIZE;
        if (c.glass) {
            Rgba back = paint(rgb8(28, 92, 56));
            Rgba block = shade_composed_block(u, v);
            return over(block, back);
        }
        return shade_wall(u, v);
    }
    // Top face: the front edge pushed up and right.
    float k = top - y;
    if (k >= 0 && k < CUBE_DEPTH && x >= left + k && x < right + k) {
        float shine = 1 - k / CUBE_DEPTH;
        return paint(
            face_colour(mix(rgb8(120, 214, 140), rgb8(170, 236, 180), shine),
                        mix(rgb8(110, 136, 138), rgb8(136, 160, 160), shine)));
    }
    // Right side.
    float s = x - right;
    if (s >= 0 && s < CUBE_DEPTH && y >= top - s && y < c.bottom - s)
        return paint(face_colour(rgb8(30, 110, 64), rgb8(44, 62, 66)));
    return {};
}

static const Cube CLOSING_CUBES[] = {
    {236, TERRACE_TOP + 14, 46, true},  {318, TERRACE_TOP + 10, 46, true},
    {400, TERRACE_TOP + 14, 46, true},  {530, TERRACE_TOP + 12, 48, false},
    {578, TERRACE_TOP + 12, 48, false},
};
static constexpr float CLOSING_BALL_X = 150.f,
                       CLOSING_BALL_Y = TERRACE_TOP - 8.f;

static Rgb shade_lake(float x, float y)
{
    float depth = (y - LAKE_TOP) / (SHEET_ENDING_PICTURE.h - LAKE_TOP);
    Rgb c =
        mix(rgb8(214, 210, 190), rgb8(238, 234, 218), smooth(0.f, 1.f, depth));
    // Reflection of the terrace, fading quickly.
    c = mix(c, rgb8(96, 120, 118),
            0.7f * (1 - smooth(0.f, 10.f, y - LAKE_TOP)));
    // The sun's glitter path.
    float ripple = free_fbm(x / 30.f, y / 3.f, 3, 81);
    float path = std::exp(-std::pow((x - SUN_X) / (26 + 30 * depth), 2.f));
    c = mix(c, rgb8(255, 248, 226), path * smooth(0.45f, 0.7f, ripple));
    // Soft horizontal ripples.
    float lines = smooth(0.6f, 0.75f, free_fbm(x / 80.f, y / 2.5f, 3, 82));
    return scale(c, 1 - 0.06f * lines);
}

static Rgba shade_closing(float x, float y)
{
    Rgb c = shade_sky(x, y);
    float far = ridge(x, 300, 70, 110, 91);
    c = mix(c,
            mix(rgb8(150, 182, 184), rgb8(206, 204, 186),
                smooth(far, 300.f, y) * 0.6f),
            inside(far - y));
    float near = ridge(x, 330, 46, 70, 92);
    Rgb hills = mix(rgb8(58, 104, 100), rgb8(150, 170, 160),
                    smooth(near, 334.f, y) * 0.7f);
    c = mix(c, hills, inside(near - y));
    // Terrace: a row of paving seen from the front, then its stone wall.
    if (y >= TERRACE_TOP && y < LAKE_TOP) {
        if (y < TERRACE_FRONT) {
            float depth = (y - TERRACE_TOP) / (TERRACE_FRONT - TERRACE_TOP);
            // Seams run towards a vanishing point above the horizon.
            constexpr float vanish_x = 330.f, vanish_y = 250.f;
            float front_x = vanish_x + (x - vanish_x) *
                                           (TERRACE_FRONT - vanish_y) /
                                           (y - vanish_y);
            float seam_x = std::fabs(std::fmod(front_x + 6000.f, 60.f) - 30.f);
            Rgb paving =
                scale(mix(STONE_SHADOW, STONE_LIGHT, 0.3f + 0.7f * depth),
                      0.9f + 0.15f * free_fbm(x / 12, y / 4, 3, 93));
            paving =
                mix(paving, GROUT,
                    smooth(29.f - 0.6f * (1 - depth), 29.8f, seam_x) * 0.5f);
            c = paving;
        } else {
            float row = std::floor((y - TERRACE_FRONT) / 12.f);
            float brick_x = std::fmod(x + row * 22 + 600, 44.f);
            float in_row = std::fmod(y - TERRACE_FRONT, 12.f);
            Rgb brick = scale(mix(WALL_DARK, WALL_FACE,
                                  0.5f + 0.5f * free_fbm(x / 10, y / 6, 3, 94)),
                              0.75f + 0.25f * (1 - in_row / 12));
            float mortar = std::max(1 - smooth(0.f, 1.2f, in_row),
                                    1 - smooth(0.f, 1.2f, brick_x));
            c = mix(brick, rgb8(24, 34, 38), mortar * 0.8f);
            c = mix(c, rgb8(200, 200, 184),
                    0.5f * (1 - smooth(0.f, 2.f, y - TERRACE_FRONT)));
        }
    } else if (y >= LAKE_TOP) {
        c = shade_lake(x, y);
    }
    Rgba out = paint(c);
    // Targets glow on the paving under the glass cubes.
    for (const Cube &cube : CLOSING_CUBES)
        if (cube.glass) {
            float gx = cube.x + cube.size / 2 + 5, gy = cube.bottom - 1;
            float g = std::exp(-std::pow((x - gx) / 38.f, 2.f) -
                               std::pow((y - gy) / 7.f, 2.f));
            out = over(paint(AMBER, 0.7f * g), out);
        }
    for (const Cube &cube : CLOSING_CUBES)
        out = over(shade_cube(x, y, cube), out);
    float u = (x - CLOSING_BALL_X) / 1.25f + CELL_SIZE / 2.f,
          v = (y - CLOSING_BALL_Y) / 1.25f + CELL_SIZE / 2.f;
    out = over(shade_ball(u, v, roll_none), out);
    // Light haze over everything near the sun keeps the picture soft.
    float haze =
        0.18f * std::exp(-std::hypot(x - SUN_X, (y - SUN_Y) * 1.6f) / 120.f);
    return over(paint(rgb8(255, 230, 190), haze), out);
}

// ---------------------------------------------------------------- app icon

static Rgba shade_icon(float x, float y)
{
    constexpr float margin = 10.f, radius = 44.f;
    float d = box_distance(x, y, margin, margin, ICON_SIZE - margin,
                           ICON_SIZE - margin, radius);
    float t = y / ICON_SIZE;
    Rgb back = mix(rgb8(58, 104, 108), rgb8(22, 44, 50), t);
    float rim = light_height(
        [&](float px, float py) {
            return smooth(0.f, 8.f,
                          -box_distance(px, py, margin, margin,
                                        ICON_SIZE - margin, ICON_SIZE - margin,
                                        radius));
        },
        x, y, 4.f);
    back = scale(back, 0.7f + 0.3f * rim);
    back = mix(back, rgb8(10, 20, 24), smooth(-2.f, 0.f, d));
    Rgba out = paint(back, inside(d));
    // Scene: the ball rolling into a block that sits on a target, scaled up
    // from the tiles.
    constexpr float zoom = 1.95f;
    constexpr float block_x = 124.f, block_y = 72.f, ball_x = 6.f,
                    ball_y = 72.f;
    float bu = (x - block_x) / zoom, bv = (y - block_y) / zoom;
    float r = std::hypot(bu - TARGET_CENTER, bv - TARGET_CENTER);
    out = over(
        paint(AMBER, 0.55f * std::exp(-std::pow((r - RING_RADIUS) / 7.f, 2.f)) *
                         inside(d)),
        out);
    out = over(
        paint(AMBER_CORE, inside(std::fabs(r - RING_RADIUS) - RING_WIDTH / 2)),
        out);
    if (bu >= 0 && bu < CELL_SIZE && bv >= 0 && bv < CELL_SIZE)
        out = over(shade_composed_block(bu, bv), out);
    float pu = (x - ball_x) / zoom, pv = (y - ball_y) / zoom;
    if (pu >= 0 && pu < CELL_SIZE && pv >= 0 && pv < CELL_SIZE)
        out = over(shade_ball(pu, pv, roll_right), out);
    return out;
}

// ---------------------------------------------------------------- sheet
// assembly

Image render_sheet(ALLEGRO_FONT *button_font)
{
    Image sheet = make_image(SHEET_WIDTH, SHEET_HEIGHT);
    const Shader terrain[SHEET_TERRAIN_TILES] = {
        shade_ground, shade_dark_ground, shade_floor, shade_target, shade_wall};
    for (int n = 0; n < SHEET_TERRAIN_TILES; ++n)
        render_region(sheet, find_tile_region(n), terrain[n]);
    render_region(sheet, find_tile_region(SHEET_TILE_BLOCK),
                  shade_block_shadow);
    render_region(sheet, SHEET_BLOCK_BODY, shade_block_body);
    render_region(sheet, SHEET_BLOCK_FRAME, shade_block_frame);
    for (int f = 0; f < SHEET_SPRITE_FRAMES; ++f)
        render_region(sheet, find_sprite_region(f), [f](float x, float y) {
            return shade_ball(x, y, Roll(f));
        });
    for (int i = 0; i < int(std::size(LEVEL_ICON_REGIONS)); ++i)
        render_region(sheet, LEVEL_ICON_REGIONS[i], [i](float x, float y) {
            return shade_level_icon(i, x, y);
        });
    render_region(sheet, SHEET_SOUND_ON, shade_sound_icon);

    Image strip = render_button_strip(button_font, -1);
    copy_region(sheet, strip, SHEET_BUTTON_STRIP, SHEET_BUTTON_STRIP.x,
                SHEET_BUTTON_STRIP.y);
    for (int b = 0; b < SHEET_BUTTON_COUNT; ++b) {
        Image lit = render_button_strip(button_font, b);
        SheetRegion hl = SHEET_BUTTON_HIGHLIGHTS[b];
        copy_region(sheet, lit, {hl.x, SHEET_HIGHLIGHT_SOURCE_Y, hl.w, hl.h},
                    hl.x, hl.y);
    }
    render_region(sheet, SHEET_ENDING_PICTURE, shade_closing, 3);
    return sheet;
}

Image render_icon()
{
    Image icon = make_image(ICON_SIZE, ICON_SIZE);
    render_region(icon, {0, 0, ICON_SIZE, ICON_SIZE}, shade_icon);
    return icon;
}
