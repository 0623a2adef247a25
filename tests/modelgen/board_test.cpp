// The chessboard: its playing surface at z = 0 under a frame that never
// rises above it, squares alternating with a1 dark, seen through the
// field's own texture coordinates the way the viewer samples them.
#include "tests/modelgen/generated_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
