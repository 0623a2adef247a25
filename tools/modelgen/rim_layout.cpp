/*
 * Maps frame points to texture coordinates: the texture holds four horizontal bands, one per side,
 * with u running along a side and v down its section.
 */
#include "tools/modelgen/rim_layout.h"

#include <cmath>

namespace modelgen {

double frame_section_distance(std::size_t corner)
{
    double distance = 0.0;
    // Sums section edge lengths up to corner k; a corner past the end gives the whole length.
    for (std::size_t k = 1; k <= corner && k < frame_section.size(); ++k)
        distance += std::hypot(frame_section[k].x - frame_section[k - 1].x, frame_section[k].y - frame_section[k - 1].y);
    return distance;
}

Vec2 frame_uv(int side, double along, double down)
{
    const double bands = 4.0;
    // v is (side + 1) / 4 at the field's edge and falls to side / 4 at the section's end; u is 0
    // where along is RIM_HALF.
    return {(RIM_HALF - along) / (2.0 * RIM_HALF), (side + 1.0 - down / frame_section_distance(frame_section.size() - 1)) / bands};
}

int frame_side(Vec2 point)
{
    if (std::abs(point.x) >= std::abs(point.y))
        return point.x >= 0.0 ? 0 : 2;
    return point.y >= 0.0 ? 1 : 3;
}

Vec2 rim_top_uv(Vec2 point)
{
    const int side = frame_side(point);
    // Turned back onto the +x side: a quarter turn clockwise per side.
    const double c = std::round(std::cos(side * pi / 2.0));
    const double s = std::round(std::sin(side * pi / 2.0));
    const double out = c * point.x + s * point.y;
    const double along = -s * point.x + c * point.y;
    return frame_uv(side, along, out - FIELD_HALF);
}

Vec2 texel_of(Vec2 uv, int width, int height)
{
    return {uv.x * width, (1.0 - uv.y) * height};
}

}  // namespace modelgen
