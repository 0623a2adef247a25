#include "tools/modelgen/rim_labels.h"

#include "tools/modelgen/draw_glyph.h"
#include "tools/modelgen/rim_layout.h"
#include "tools/modelgen/stroke_font.h"

#include "scene/board_geometry.h"

namespace modelgen {

namespace {

// Maple-coloured inlay, light on the dark frame.
constexpr Vec3 inlay{0.93, 0.84, 0.66};

// The files fill the frame's top across, g's tail and the ascenders
// included; the ranks run along the frame, where a side view shortens them,
// so they are drawn larger. Letters share a baseline, the font box's middle
// on the centre; digits have their own middle there.
constexpr double file_scale = 0.55;
constexpr double rank_scale = 0.75;
constexpr double letter_middle = 0.35;
constexpr double digit_middle = 0.5;

}  // namespace

std::vector<RimLabel> rim_labels()
{
    const double across = (frame_section[0].x + frame_section[1].x) / 2.0;
    std::vector<RimLabel> labels;
    // Rank 1's edge and file a's are White's; the far ones Black's.
    for (const double edge : {-across, across})
        for (int file = 0; file < 8; ++file)
            labels.push_back({static_cast<char>('a' + file), {edge, FIELD_HALF - SQUARE_SIZE * (file + 0.5)},
                              file_scale, letter_middle, edge > 0});
    for (const double edge : {across, -across})
        for (int rank = 0; rank < 8; ++rank)
            labels.push_back({static_cast<char>('1' + rank), {-FIELD_HALF + SQUARE_SIZE * (rank + 0.5), edge},
                              rank_scale, digit_middle, edge < 0});
    return labels;
}

Vec2 label_point(const RimLabel& label, double gx, double gy)
{
    // For White glyph x runs to -y (towards file h), glyph y to +x (towards
    // rank 8); Black sees it the other way round.
    const double turn = label.for_black ? -1.0 : 1.0;
    return {label.centre.x + turn * (gy - label.middle) * label.scale,
            label.centre.y - turn * (gx - glyph_width / 2.0) * label.scale};
}

void paint_rim_labels(Image& frame)
{
    for (const RimLabel& label : rim_labels()) {
        const auto texel = [&](double gx, double gy) {
            return texel_of(rim_top_uv(label_point(label, gx, gy)), frame.width, frame.height);
        };
        // The layout is affine on each side's top, so three points fix it.
        const Vec2 origin = texel(0.0, 0.0);
        const Vec2 right = texel(1.0, 0.0);
        const Vec2 up = texel(0.0, 1.0);
        GlyphPlacement where;
        where.origin = origin;
        where.right = {right.x - origin.x, right.y - origin.y};
        where.up = {up.x - origin.x, up.y - origin.y};
        draw_glyph(frame, label.glyph, where, inlay);
    }
}

}  // namespace modelgen
