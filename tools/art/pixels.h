// The sheet as a PNG holds it: 8-bit straight-alpha pixels, and their way to
// and from the art tool's floating-point images and files.
#pragma once

#include "raster.h"

#include <cstdint>
#include <string>
#include <vector>

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

Pixels quantize(const Image &img);
// Back to premultiplied floats the way the game loads the sheet, magenta keyed
// out.
Image load_as_game(const Pixels &p);
bool save_pixels(const Pixels &p, const std::string &path);
bool load_pixels(const std::string &path, Pixels &p);
