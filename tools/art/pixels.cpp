// Quantising images to 8-bit pixels and moving them through PNG files with
// Allegro.
#include "pixels.h"

#include <allegro5/allegro.h>

#include <cstdio>

// Turns float images, stored premultiplied, into 8-bit straight-alpha RGBA and moves those bytes
// in and out of PNG files through Allegro. quantize is the only way out of floats, and it keeps
// exact magenta out of its output. load_as_game is the reverse path that treats magenta as the
// game's colour key. save_pixels and load_pixels copy rows through a bitmap locked as
// ABGR_8888_LE, whose memory order is R, G, B, A, the same order as `rgba`.
static uint8_t to_byte(float v)
{
    return uint8_t(std::lround(clamp01(v) * 255));
}

Pixels quantize(const Image &img)
{
    Pixels p{img.w, img.h, std::vector<uint8_t>(size_t(img.w) * img.h * 4)};
    for (size_t i = 0; i < img.px.size(); ++i) {
        uint8_t a = to_byte(img.px[i].a);
        // A pixel whose alpha rounds to zero gets black colour, so no colour is divided by a
        // near-zero alpha. For example, alpha 0.001 gives 0.255 and rounds to 0.
        Rgb c = a ? unpremultiply(img.px[i]) : Rgb{0, 0, 0};
        uint8_t *o = &p.rgba[i * 4];
        o[0] = to_byte(c.r);
        o[1] = to_byte(c.g);
        o[2] = to_byte(c.b);
        o[3] = a;
        // Exact magenta turns transparent in the game; nudge any that appears
        // by chance.
        if (o[0] == 255 && o[1] == 0 && o[2] == 255) o[1] = 1;
    }
    return p;
}

Image load_as_game(const Pixels &p)
{
    Image img = make_image(p.w, p.h);
    for (size_t i = 0; i < img.px.size(); ++i) {
        const uint8_t *o = &p.rgba[i * 4];
        // A colour-keyed pixel keeps make_image's initial value instead of being painted.
        if (o[0] == 255 && o[1] == 0 && o[2] == 255) continue;
        img.px[i] =
            paint({o[0] / 255.f, o[1] / 255.f, o[2] / 255.f}, o[3] / 255.f);
    }
    return img;
}

bool save_pixels(const Pixels &p, const std::string &path)
{
    ALLEGRO_BITMAP *bmp = al_create_bitmap(p.w, p.h);
    if (!bmp) return false;
    ALLEGRO_LOCKED_REGION *lock = al_lock_bitmap(
        bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    // Rows are copied one at a time because the locked pitch need not equal w*4 and may be
    // negative.
    for (int y = 0; y < p.h; ++y)
        std::copy_n(&p.rgba[size_t(y) * p.w * 4], p.w * 4,
                    static_cast<uint8_t *>(lock->data) + y * lock->pitch);
    al_unlock_bitmap(bmp);
    // Allegro picks the file format from the path's extension.
    bool ok = al_save_bitmap(path.c_str(), bmp);
    al_destroy_bitmap(bmp);
    if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}

bool load_pixels(const std::string &path, Pixels &p)
{
    // Raw values as stored in the file: no premultiplication on load.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP |
                            ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    ALLEGRO_BITMAP *bmp = al_load_bitmap(path.c_str());
    // The flag is reset even when the load fails, so later bitmaps go back to premultiplied memory
    // bitmaps.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    if (!bmp) return false;
    p.w = al_get_bitmap_width(bmp);
    p.h = al_get_bitmap_height(bmp);
    p.rgba.resize(size_t(p.w) * p.h * 4);
    ALLEGRO_LOCKED_REGION *lock = al_lock_bitmap(
        bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < p.h; ++y)
        std::copy_n(static_cast<const uint8_t *>(lock->data) + y * lock->pitch,
                    p.w * 4, &p.rgba[size_t(y) * p.w * 4]);
    al_unlock_bitmap(bmp);
    al_destroy_bitmap(bmp);
    return true;
}
