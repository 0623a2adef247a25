// Where the frame's sides take their texture from, and where the coordinates
// sit on the frame's top.
#include "tools/modelgen/rim_labels.h"
#include "tools/modelgen/rim_layout.h"
#include "tools/modelgen/stroke_font.h"

#include "scene/board_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using modelgen::Vec2;

TEST(ModelgenRimLayout, APointBelongsToTheSideItLiesBeside)
{
    struct Case {
        Vec2 point;
        int side;
    };
    const Case cases[] = {
        {{10.4, 0.0}, 0}, {{10.4, -9.0}, 0}, {{3.0, 10.4}, 1}, {{-10.4, 9.0}, 2}, {{-10.4, -2.0}, 2},
        {{-9.0, -10.4}, 3}, {{9.5, 10.4}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modelgen::frame_side(c.point), c.side) << c.point.x << ", " << c.point.y;
}

// Each side's band is a quarter of the texture's height, the field's edge at
// its top; the whole length of the side spans the texture's width.
TEST(ModelgenRimLayout, EachSideHasABandOfItsOwn)
{
    const double total = modelgen::frame_section_distance(modelgen::frame_section.size() - 1);
    EXPECT_NEAR(modelgen::frame_section_distance(1), 0.95, 1e-9);
    EXPECT_NEAR(total, 0.95 + std::hypot(0.35, 0.25) + 0.5, 1e-9);
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_DOUBLE_EQ(modelgen::frame_uv(side, 0.0, 0.0).y, (side + 1) / 4.0);
        EXPECT_DOUBLE_EQ(modelgen::frame_uv(side, 0.0, total).y, side / 4.0);
        EXPECT_DOUBLE_EQ(modelgen::frame_uv(side, RIM_HALF, 0.0).x, 0.0);
        EXPECT_DOUBLE_EQ(modelgen::frame_uv(side, -RIM_HALF, 0.0).x, 1.0);
    }
    // The top of each side, from the field's edge to the bevel, stays in its band.
    const double bevel = modelgen::frame_section[1].x;
    for (double along = -FIELD_HALF; along <= FIELD_HALF; along += 0.5) {
        for (const double out : {FIELD_HALF, (FIELD_HALF + bevel) / 2.0, bevel}) {
            const Vec2 points[4] = {{out, along}, {-along, out}, {-out, -along}, {along, -out}};
            for (int side = 0; side < 4; ++side) {
                const Vec2 uv = modelgen::rim_top_uv(points[side]);
                EXPECT_GE(uv.y, side / 4.0) << side << " " << along << " " << out;
                EXPECT_LE(uv.y, (side + 1) / 4.0) << side << " " << along << " " << out;
                EXPECT_GE(uv.x, 0.0);
                EXPECT_LE(uv.x, 1.0);
            }
        }
    }
}

TEST(ModelgenRimLayout, TexelsCountRowsFromTheTop)
{
    const Vec2 top_left = modelgen::texel_of({0.0, 1.0}, 1024, 512);
    const Vec2 bottom_right = modelgen::texel_of({1.0, 0.0}, 1024, 512);
    EXPECT_DOUBLE_EQ(top_left.x, 0.0);
    EXPECT_DOUBLE_EQ(top_left.y, 0.0);
    EXPECT_DOUBLE_EQ(bottom_right.x, 1024.0);
    EXPECT_DOUBLE_EQ(bottom_right.y, 512.0);
}

// Files along the edges of ranks 1 and 8, ranks along those of files a and h,
// each beside its own square.
TEST(ModelgenRimLabels, NameTheSquaresBesideThem)
{
    const std::vector<modelgen::RimLabel> labels = modelgen::rim_labels();
    ASSERT_EQ(labels.size(), 32u);
    for (int k = 0; k < 8; ++k) {
        const double square = -FIELD_HALF + SQUARE_SIZE * (k + 0.5);
        // File k's square centre lies at model y = -square (file a at +y).
        EXPECT_EQ(labels[k].glyph, 'a' + k);
        EXPECT_LT(labels[k].centre.x, -FIELD_HALF);
        EXPECT_NEAR(labels[k].centre.y, -square, 1e-9);
        EXPECT_EQ(labels[8 + k].glyph, 'a' + k);
        EXPECT_GT(labels[8 + k].centre.x, FIELD_HALF);
        EXPECT_NEAR(labels[8 + k].centre.y, -square, 1e-9);
        EXPECT_EQ(labels[16 + k].glyph, '1' + k);
        EXPECT_GT(labels[16 + k].centre.y, FIELD_HALF);
        EXPECT_NEAR(labels[16 + k].centre.x, square, 1e-9);
        EXPECT_EQ(labels[24 + k].glyph, '1' + k);
        EXPECT_LT(labels[24 + k].centre.y, -FIELD_HALF);
        EXPECT_NEAR(labels[24 + k].centre.x, square, 1e-9);
    }
}

// Every label's glyph box, strokes included, lies on the flat top of its own
// side, within its square's stretch of the side.
TEST(ModelgenRimLabels, FitOnTheFlatTopBesideTheirSquare)
{
    const double stroke = 0.12;
    const double bevel = modelgen::frame_section[1].x;
    for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
        SCOPED_TRACE(std::string(1, label.glyph));
        const int side = modelgen::frame_side(label.centre);
        for (const double gx : {-stroke, modelgen::glyph_width + stroke}) {
            for (const double gy : {-0.3 - stroke, 1.0 + stroke}) {
                const Vec2 p = modelgen::label_point(label, gx, gy);
                EXPECT_EQ(modelgen::frame_side(p), side);
                const double out = side % 2 == 0 ? std::abs(p.x) : std::abs(p.y);
                const double along = side % 2 == 0 ? p.y - label.centre.y : p.x - label.centre.x;
                EXPECT_GT(out, FIELD_HALF);
                EXPECT_LT(out, bevel);
                EXPECT_LT(std::abs(along), SQUARE_SIZE / 2.0);
            }
        }
    }
}

// Each label reads upright from its player's side: for White glyph x runs
// to White's right (file h, -y in the model) and glyph y away from White
// (rank 8, +x); for Black both the other way. Each player has the files
// along the near edge and the ranks along the left one turned to them.
TEST(ModelgenRimLabels, ReadRightWayRoundFromTheirPlayersSide)
{
    for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
        SCOPED_TRACE(std::string(1, label.glyph) + (label.for_black ? " for Black" : " for White"));
        const double away = label.for_black ? -1.0 : 1.0;  // from the reader, along model x
        const Vec2 origin = modelgen::label_point(label, 0.0, 0.0);
        const Vec2 right = modelgen::label_point(label, 1.0, 0.0);
        const Vec2 up = modelgen::label_point(label, 0.0, 1.0);
        EXPECT_NEAR(right.x - origin.x, 0.0, 1e-12);
        EXPECT_LT(away * (right.y - origin.y), 0.0);
        EXPECT_GT(away * (up.x - origin.x), 0.0);
        EXPECT_NEAR(up.y - origin.y, 0.0, 1e-12);
    }
    struct Edge {
        const char* name;
        bool files;        // letters, else digits
        Vec2 side;         // which way out of the field, in model x and y
        bool for_black;
    };
    const Edge edges[] = {
        {"rank 1's edge", true, {-1, 0}, false},
        {"rank 8's edge", true, {1, 0}, true},
        {"file a's edge", false, {0, 1}, false},
        {"file h's edge", false, {0, -1}, true},
    };
    for (const Edge& edge : edges) {
        int found = 0;
        for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
            const double out = label.centre.x * edge.side.x + label.centre.y * edge.side.y;
            if (out <= FIELD_HALF)
                continue;
            ++found;
            EXPECT_EQ(label.glyph >= 'a', edge.files) << edge.name << " " << label.glyph;
            EXPECT_EQ(label.for_black, edge.for_black) << edge.name << " " << label.glyph;
        }
        EXPECT_EQ(found, 8) << edge.name;
    }
}
