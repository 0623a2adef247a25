// The chessboard: its playing surface at z = 0 under a frame that never
// rises above it, squares alternating with a1 dark, seen through the
// field's own texture coordinates the way the viewer samples them; the
// coordinates on the frame's top, seen through the frame's.
#include "tests/modelgen/generated_set.h"

#include "tools/modelgen/rim_labels.h"
#include "tools/modelgen/rim_layout.h"
#include "tools/modelgen/stroke_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace modelgen_test;

namespace {

Lib3dsFile* board() { return loaded("chessboard.3ds"); }

// Model-space centre of square (rank index, file index).
Vec3 square_centre(int rank, int file)
{
    return {-9.9 + 2.475 * (rank + 0.5), 9.9 - 2.475 * (file + 0.5), 0.0};
}

double square_brightness(int rank, int file)
{
    const Lib3dsMesh* field = mesh_named(board(), "field");
    const std::optional<Picture> picture = picture_of(board(), field);
    const std::optional<Vec2> uv = texel_at(field, square_centre(rank, file));
    if (!picture || !uv)
        return -1.0;
    return luminance(sample(*picture, uv->x, uv->y, 6));
}

}  // namespace

TEST(ModelgenBoard, PlayingSurfaceIsAtZeroAndNothingRisesAboveIt)
{
    ASSERT_NE(board(), nullptr);
    const Lib3dsMesh* field = mesh_named(board(), "field");
    ASSERT_NE(field, nullptr);
    Vec3 low{1e9, 1e9, 1e9};
    Vec3 high{-1e9, -1e9, -1e9};
    for (Lib3dsDword p = 0; p < field->points; ++p) {
        const Vec3 v = point_of(field, p);
        EXPECT_EQ(v.z, 0.0);
        low = {std::min(low.x, v.x), std::min(low.y, v.y), 0.0};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), 0.0};
    }
    EXPECT_NEAR(low.x, -9.9, 1e-5);
    EXPECT_NEAR(low.y, -9.9, 1e-5);
    EXPECT_NEAR(high.x, 9.9, 1e-5);
    EXPECT_NEAR(high.y, 9.9, 1e-5);

    double top = -1e9;
    double bottom = 1e9;
    double reach = 0.0;
    for (const Lib3dsMesh* mesh : meshes_of(board())) {
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const Vec3 v = point_of(mesh, p);
            top = std::max(top, v.z);
            bottom = std::min(bottom, v.z);
            reach = std::max({reach, std::abs(v.x), std::abs(v.y)});
        }
    }
    EXPECT_LE(top, 0.05);
    EXPECT_LT(bottom, -0.3) << "the board has thickness";
    EXPECT_GT(reach, 10.5) << "a frame surrounds the field";
    EXPECT_LT(reach, 12.0);
}

// The board is a convex slab: every face looks away from its middle.
TEST(ModelgenBoard, FacesLookOutward)
{
    ASSERT_NE(board(), nullptr);
    const Vec3 inside{0.0, 0.0, -0.2};
    for (const Lib3dsMesh* mesh : meshes_of(board())) {
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            const Lib3dsFace& face = mesh->faceL[f];
            const Vec3 centre =
                (point_of(mesh, face.points[0]) + point_of(mesh, face.points[1]) + point_of(mesh, face.points[2])) *
                (1.0 / 3.0);
            EXPECT_GT(modelgen::dot(face_normal(mesh, face), centre - inside), 0.0) << mesh->name << " face " << f;
        }
    }
}

TEST(ModelgenBoard, A1IsDarkAndH1Light)
{
    ASSERT_NE(board(), nullptr);
    const double a1 = square_brightness(0, 0);
    const double h1 = square_brightness(0, 7);
    ASSERT_GE(a1, 0.0);
    ASSERT_GE(h1, 0.0);
    EXPECT_LT(a1, 0.5);
    EXPECT_GT(h1, 0.6);
}

// Every dark square is darker than every light one, by a clear margin.
TEST(ModelgenBoard, SquaresAlternate)
{
    ASSERT_NE(board(), nullptr);
    double darkest_light = 1.0;
    double lightest_dark = 0.0;
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const double b = square_brightness(rank, file);
            ASSERT_GE(b, 0.0) << "no texel for square " << rank << "," << file;
            if ((rank + file) % 2 == 0)
                lightest_dark = std::max(lightest_dark, b);
            else
                darkest_light = std::min(darkest_light, b);
        }
    }
    EXPECT_GT(darkest_light - lightest_dark, 0.15);
}

// The frame's top carries the texture coordinates the rim layout gives it,
// which the coordinates were painted by.
TEST(ModelgenBoard, FrameTopIsMappedAsTheRimLayoutSays)
{
    ASSERT_NE(board(), nullptr);
    const Lib3dsMesh* frame = mesh_named(board(), "frame");
    ASSERT_NE(frame, nullptr);
    for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
        for (const Vec2 p : {label.centre, modelgen::label_point(label, 0.0, 1.0)}) {
            const std::optional<Vec2> uv = texel_at(frame, {p.x, p.y, 0.0});
            ASSERT_TRUE(uv) << "no frame face under " << p.x << ", " << p.y;
            const Vec2 expected = modelgen::rim_top_uv(p);
            EXPECT_NEAR(uv->x, expected.x, 1e-5);
            EXPECT_NEAR(uv->y, expected.y, 1e-5);
        }
    }
}

// Sampled as the viewer samples the frame: every point of each coordinate's
// strokes shows the light inlay where that label belongs, read from its
// player's side, and the dark wood (about 0.3, far below the inlay's 0.85) just beside
// the glyph. A glyph mirrored, turned or painted on another side misses its points.
TEST(ModelgenBoard, CoordinatesAreInlaidOnTheFrameRightWayRound)
{
    ASSERT_NE(board(), nullptr);
    const Lib3dsMesh* frame = mesh_named(board(), "frame");
    ASSERT_NE(frame, nullptr);
    const std::optional<Picture> picture = picture_of(board(), frame);
    ASSERT_TRUE(picture);
    for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
        SCOPED_TRACE(std::string(1, label.glyph) + " at " + std::to_string(label.centre.x) + ", " +
                     std::to_string(label.centre.y));
        const auto seen = [&](double gx, double gy) {
            const Vec2 p = modelgen::label_point(label, gx, gy);
            const std::optional<Vec2> uv = texel_at(frame, {p.x, p.y, 0.0});
            return uv ? luminance(sample(*picture, uv->x, uv->y, 0)) : -1.0;
        };
        for (const modelgen::Stroke& stroke : *modelgen::stroke_glyph(label.glyph))
            for (const Vec2 p : stroke)
                EXPECT_GT(seen(p.x, p.y), 0.6) << "stroke point " << p.x << ", " << p.y;
        const double beside = modelgen::glyph_width + 0.2;
        for (const Vec2 p : {Vec2{-0.2, 1.15}, Vec2{beside, 1.15}, Vec2{-0.2, 0.35}, Vec2{beside, 0.35}}) {
            const double wood = seen(p.x, p.y);
            EXPECT_GE(wood, 0.0);
            EXPECT_LT(wood, 0.45) << "beside the glyph at " << p.x << ", " << p.y;
        }
    }
}
