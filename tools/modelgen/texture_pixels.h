// Painting the generator's textures into RGB images.
#pragma once

#include "image/image.h"
#include "tools/modelgen/vec.h"

#include <string>

namespace modelgen {

struct NamedImage {
    std::string file_name;
    Image image;
};

Image blank_image(int width, int height);

// Colour channels in 0..1, clamped and rounded to bytes.
void set_pixel(Image& image, int x, int y, Vec3 colour);

// The pixel's colour, channels in 0..1.
Vec3 pixel_colour(const Image& image, int x, int y);

}  // namespace modelgen
