// Painting a stroke-font glyph into an image, at any size, slant and turn.
#pragma once

#include "image/image.h"
#include "tools/modelgen/vec.h"

namespace modelgen {

// Where a glyph lands: the image point (in pixels, x right, rows down) of its
// origin, and the image vectors of one glyph unit along its x and y axes.
// The strokes are `stroke` glyph units thick.
struct GlyphPlacement {
    Vec2 origin;
    Vec2 right;
    Vec2 up;
    double stroke = 0.12;
};

// Blends `ink` over the image by how much of each pixel the glyph's strokes
// cover (sampled 4 x 4 a pixel); pixels outside the image are left out. A
// character the font does not hold draws nothing.
void draw_glyph(Image& image, char c, const GlyphPlacement& where, Vec3 ink);

}  // namespace modelgen
