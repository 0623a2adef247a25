// Procedural wood grain shared by the piece, board and frame textures.
#pragma once

#include "tools/modelgen/texture_pixels.h"

#include <cstdint>

namespace modelgen {

struct WoodStyle {
    Vec3 light;
    Vec3 dark;
    double rings = 6.0;           // growth rings across one unit
    double ring_strength = 0.4;
    double fibre_strength = 0.3;
    double warp = 0.3;            // how far the rings wander
    std::uint32_t seed = 1;
};

// Colour at a point given across the grain and along it, both in units of
// the texture.
Vec3 wood_colour(double across, double along, const WoodStyle& style);

// Grain running down the image: turned pieces carry it up their height.
Image wood_texture(int width, int height, const WoodStyle& style);

}  // namespace modelgen
