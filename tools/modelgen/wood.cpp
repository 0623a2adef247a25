/*
 * Turns a point given across and along the grain into a wood colour from three layers of fractal
 * noise, and fills an image by sampling that colour at each pixel's centre.
 */
#include "tools/modelgen/wood.h"

#include "tools/modelgen/noise.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

Vec3 wood_colour(double across, double along, const WoodStyle& style)
{
    const double wander = style.warp * (fractal_noise(across * 3.0, along * 1.5, style.seed, 3) - 0.5);
    const double phase = across * style.rings + wander * style.rings;
    // The cosine is lifted into 0..1 and cubed so dark rings stay narrow: phase 0 gives 1, phase
    // 0.25 gives 0.125, phase 0.5 gives 0.
    const double ring = std::pow(0.5 + 0.5 * std::cos(2.0 * pi * phase), 3.0);
    const double fibre = fractal_noise(across * 90.0, along * 5.0, style.seed + 1, 3) - 0.5;
    const double blotch = fractal_noise(across * 4.0, along * 4.0, style.seed + 2, 2) - 0.5;
    const double dark = std::clamp(
        0.25 + style.ring_strength * ring + style.fibre_strength * fibre + 0.3 * blotch, 0.0, 1.0);
    return lerp(style.light, style.dark, dark);
}

Image wood_texture(int width, int height, const WoodStyle& style)
{
    Image image = blank_image(width, height);
    // Samples at pixel centres: with a width of 4, column 0 reads across = 0.125.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set_pixel(image, x, y,
                      wood_colour((x + 0.5) / width, (y + 0.5) / height, style));
    return image;
}

}  // namespace modelgen
