// How the frame around the field takes its texture. Each of the four sides
// has a band of the texture of its own, so what is painted for one side (its
// coordinates) shows on that side alone. Sides are numbered as the +x side
// (rank 8's edge) turned a quarter turn counter-clockwise at a time: 0 on +x,
// 1 on +y (file a's edge), 2 on -x (rank 1's), 3 on -y (file h's).
#pragma once

#include "tools/modelgen/vec.h"

#include "scene/board_geometry.h"

#include <array>
#include <cstddef>

namespace modelgen {

// Half-section of a side: (distance from the centre, height), from the
// field's edge over the flat top and the bevel and down the outer side.
inline constexpr std::array<Vec2, 4> frame_section{
    {{FIELD_HALF, 0.0}, {10.85, 0.0}, {RIM_HALF, -0.25}, {RIM_HALF, BOARD_BOTTOM}}};

// Distance along the section from the field's edge to its corner k; the
// last corner's is the section's whole length.
double frame_section_distance(std::size_t corner);

// Texture coordinate of a point on side `side`: `along` is its coordinate
// along the side (the +x side's y, turned with the side), `down` its distance
// along the section from the field's edge.
Vec2 frame_uv(int side, double along, double down);

// The side whose strip holds a point of the frame's top, seen from above.
int frame_side(Vec2 point);

// Texture coordinate of a point (model x, y) on the frame's flat top.
Vec2 rim_top_uv(Vec2 point);

// The image point (x right, rows down) a texture coordinate samples in an
// image of that size: the viewer reads row (1 - v) * height.
Vec2 texel_of(Vec2 uv, int width, int height);

}  // namespace modelgen
