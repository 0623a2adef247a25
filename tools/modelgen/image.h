// RGB images as written to PNG: row 0 is the top row as a person sees it.
#pragma once

#include "tools/modelgen/vec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, rows top to bottom
};

struct NamedImage {
    std::string file_name;
    Image image;
};

Image blank_image(int width, int height);

// Colour channels in 0..1, clamped and rounded to bytes.
void set_pixel(Image& image, int x, int y, Vec3 colour);

}  // namespace modelgen
