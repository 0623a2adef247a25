// A small stroke font for the board's coordinates: the letters a..h and the
// digits 1..8 as centre lines, drawn at any size and slant into a texture.
#pragma once

#include "tools/modelgen/vec.h"

#include <vector>

namespace modelgen {

// A polyline in glyph units: the baseline at y = 0, digits and ascenders
// reach y = 1, the x-height is 0.62 and g's descender reaches -0.3. Every
// glyph fits the box 0 <= x <= glyph_width.
using Stroke = std::vector<Vec2>;
using Glyph = std::vector<Stroke>;

inline constexpr double glyph_width = 0.64;

// The glyph of c, or none for a character the font does not hold.
const Glyph* stroke_glyph(char c);

}  // namespace modelgen
