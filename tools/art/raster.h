// Floating-point drawing for the art tool: premultiplied colour, tiling noise,
// signed-distance shapes, supersampled images and text coverage masks.
#pragma once

#include "sheet_layout.h"

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// ---------------------------------------------------------------- colour and
// maths

// Premultiplied colour; every compositing step below works in this form.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Rgb {
    float r, g, b;
};

constexpr float PI = 3.14159265f;
constexpr int SUPERSAMPLE = 4;

inline Rgb rgb8(int r, int g, int b)
{
    return {r / 255.f, g / 255.f, b / 255.f};
}

inline float clamp01(float v)
{
    return std::clamp(v, 0.f, 1.f);
}

inline float smooth(float e0, float e1, float v)
{
    float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

inline Rgb mix(Rgb a, Rgb b, float t)
{
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}

inline Rgb scale(Rgb c, float k)
{
    return {c.r * k, c.g * k, c.b * k};
}

inline Rgb add(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

inline Rgba paint(Rgb c, float alpha = 1.f)
{
    alpha = clamp01(alpha);
    return {clamp01(c.r) * alpha, clamp01(c.g) * alpha, clamp01(c.b) * alpha,
            alpha};
}

inline Rgba over(Rgba top, Rgba bottom)
{
    float k = 1 - top.a;
    return {top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k,
            top.a + bottom.a * k};
}

inline Rgba fade(Rgba c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

// Allegro's tinted draw multiplies each premultiplied channel by the tint.
inline Rgba tint(Rgba c, Rgba t)
{
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

inline Rgb unpremultiply(Rgba c)
{
    if (c.a <= 0) return {0, 0, 0};
    return {c.r / c.a, c.g / c.a, c.b / c.a};
}

// ---------------------------------------------------------------- noise

// Value noise on a lattice that repeats every `period` cells (0: never), so
// tiles join seamlessly.
float value_noise(float x, float y, int period, int seed);
// Fractal noise in 0..1 that repeats every tile, for texturing terrain.
float tile_fbm(float x, float y, int cells, int octaves, int seed);
// Fractal noise with no repetition, for the ending picture.
float free_fbm(float x, float y, int octaves, int seed);

// ---------------------------------------------------------------- shapes and
// light

// Signed distance to a rounded box given by its corners; negative inside.
float box_distance(float x, float y, float x0, float y0, float x1, float y1,
                   float radius);
float circle_distance(float x, float y, float cx, float cy, float radius);
float segment_distance(float x, float y, float ax, float ay, float bx, float by,
                       float *along = nullptr);
// Coverage of a shape from its distance; supersampling finishes the
// anti-aliasing.
float inside(float distance);

// Shading of a height field lit from the top left: 1 on flat ground, brighter
// on slopes facing the light, darker on those turned away.
template <class Height>
float light_height(Height height, float x, float y, float steepness)
{
    constexpr float step = 0.35f;
    constexpr float lx = -0.5f, ly = -0.65f, lz = 0.57f;
    float dx =
        (height(x + step, y) - height(x - step, y)) / (2 * step) * steepness;
    float dy =
        (height(x, y + step) - height(x, y - step)) / (2 * step) * steepness;
    float len = std::sqrt(dx * dx + dy * dy + 1);
    float lambert = (-dx * lx - dy * ly + lz) / len;
    return std::max(0.f, lambert) / lz;
}

// ---------------------------------------------------------------- images

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
};

using Shader = std::function<Rgba(float x, float y)>;

Image make_image(int w, int h);
Rgba &pixel_at(Image &img, int x, int y);
Rgba pixel_of(const Image &img, int x, int y);
// Fills a region by averaging the shader over a grid of sub-pixel samples
// (local coordinates).
void render_region(Image &img, SheetRegion r, const Shader &shade,
                   int samples = SUPERSAMPLE);
// Draws a region of one image onto another the way Allegro does with its
// default blender.
void blit_region(Image &dst, const Image &src, SheetRegion from, int dx, int dy,
                 Rgba tint_by = {1, 1, 1, 1});
void copy_region(Image &dst, const Image &src, SheetRegion from, int dx,
                 int dy);

// ---------------------------------------------------------------- text masks

struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
};

// Coverage of text drawn by Allegro, centred on (cx, cy) by its ink box.
Mask render_text_mask(ALLEGRO_FONT *font, const char *text, int w, int h,
                      float cx, float cy);
Mask blur_mask(const Mask &m, int radius);
// Paints a colour through a text mask onto an image region.
void stamp_mask(Image &img, const Mask &m, int ox, int oy, Rgb colour,
                float alpha);
