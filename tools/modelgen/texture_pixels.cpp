/*
 * Creates black RGB images and converts between colours with channels in 0..1 and their three-byte
 * pixels.
 */
#include "tools/modelgen/texture_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace modelgen {

Image blank_image(int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    // Three bytes per pixel, in rows of width pixels, all starting at zero (black).
    image.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    return image;
}

void set_pixel(Image& image, int x, int y, Vec3 colour)
{
    const auto byte = [](double c) {
        // After rounding, 0.5 becomes 128; channels outside 0..1 saturate at 0 or 255.
        return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
    };
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) * 3;
    image.rgb[at] = byte(colour.x);
    image.rgb[at + 1] = byte(colour.y);
    image.rgb[at + 2] = byte(colour.z);
}

Vec3 pixel_colour(const Image& image, int x, int y)
{
    const unsigned char* p = image.pixel(x, y);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

}  // namespace modelgen
