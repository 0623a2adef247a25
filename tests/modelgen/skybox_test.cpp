// The sky box: a cube around the scene seen from inside, within reach of
// the far plane from every camera position, sky above and ground below.
#include "tests/modelgen/generated_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace modelgen_test;

namespace {

Lib3dsFile* sky() { return loaded("skybox.3ds"); }

// The camera orbits the board 25 away and 12.5 up; the viewer turns models
// -90 degrees about x, so world (x, y, z) is model (x, -z, y).
std::vector<Vec3> camera_positions()
{
    std::vector<Vec3> positions;
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const double a = degrees * modelgen::pi / 180.0;
        positions.push_back({25.0 * std::cos(a), -25.0 * std::sin(a), 12.5});
    }
    return positions;
}

Vec3 colour_at(const char* mesh_name, Vec3 point)
{
    const Lib3dsMesh* mesh = mesh_named(sky(), mesh_name);
    if (!mesh)
        return {-1.0, -1.0, -1.0};
    const std::optional<Picture> picture = picture_of(sky(), mesh);
    const std::optional<Vec2> uv = texel_at(mesh, point);
    if (!picture || !uv)
        return {-1.0, -1.0, -1.0};
    return sample(*picture, uv->x, uv->y, 1);
}

}  // namespace

TEST(ModelgenSkyBox, EveryFaceLooksInward)
{
    ASSERT_NE(sky(), nullptr);
    for (const Lib3dsMesh* mesh : meshes_of(sky())) {
        ASSERT_GT(mesh->faces, 0u);
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            const Lib3dsFace& face = mesh->faceL[f];
            const Vec3 centre =
                (point_of(mesh, face.points[0]) + point_of(mesh, face.points[1]) + point_of(mesh, face.points[2])) *
                (1.0 / 3.0);
            EXPECT_LT(modelgen::dot(face_normal(mesh, face), centre), 0.0) << mesh->name << " face " << f;
        }
    }
}

TEST(ModelgenSkyBox, SurroundsTheCameraWithinTheFarPlane)
{
    ASSERT_NE(sky(), nullptr);
    Vec3 low{1e9, 1e9, 1e9};
    Vec3 high{-1e9, -1e9, -1e9};
    double farthest = 0.0;
    for (const Lib3dsMesh* mesh : meshes_of(sky())) {
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const Vec3 v = point_of(mesh, p);
            low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
            for (const Vec3& camera : camera_positions())
                farthest = std::max(farthest, modelgen::length(v - camera));
        }
    }
    EXPECT_LT(farthest, 150.0);
    for (const Vec3& camera : camera_positions()) {
        EXPECT_GT(camera.x - low.x, 20.0);
        EXPECT_GT(high.x - camera.x, 20.0);
        EXPECT_GT(camera.y - low.y, 20.0);
        EXPECT_GT(high.y - camera.y, 20.0);
        EXPECT_GT(camera.z - low.z, 20.0);
        EXPECT_GT(high.z - camera.z, 20.0);
    }
    EXPECT_NEAR(low.x + high.x, 0.0, 1e-4) << "centred on the board";
    EXPECT_NEAR(low.y + high.y, 0.0, 1e-4);
    EXPECT_NEAR(low.z + high.z, 0.0, 1e-4);
}

// Mean colour across a wall at a height, or across a cap, clouds and all.
Vec3 mean_colour(const char* mesh_name, Vec3 from, Vec3 to)
{
    Vec3 sum;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i)
        sum = sum + colour_at(mesh_name, modelgen::lerp(from, to, static_cast<double>(i) / steps));
    return sum * (1.0 / (steps + 1));
}

// Up is bright blue sky on every wall and overhead, down is green ground.
// The viewer halves these colours, so the sky must be near full brightness.
TEST(ModelgenSkyBox, SkyAboveGroundBelow)
{
    ASSERT_NE(sky(), nullptr);
    const double h = 60.0;
    const double up = 0.9 * h;
    const Vec3 corners[] = {{h, h, 0.0}, {h, -h, 0.0}, {-h, -h, 0.0}, {-h, h, 0.0}, {h, h, 0.0}};
    for (int wall = 0; wall < 4; ++wall) {
        SCOPED_TRACE(wall);
        const Vec3 a = corners[wall];
        const Vec3 b = corners[wall + 1];
        const Vec3 high = mean_colour("walls", a + Vec3{0.0, 0.0, up}, b + Vec3{0.0, 0.0, up});
        EXPECT_GT(high.z, high.x + 0.15) << "blue above";
        EXPECT_GT(high.z, 0.9) << "bright sky";
        const Vec3 low = mean_colour("walls", a - Vec3{0.0, 0.0, up}, b - Vec3{0.0, 0.0, up});
        EXPECT_GT(low.y, low.z) << "green below";
        EXPECT_GT(low.y, low.x);
    }
    const Vec3 zenith = mean_colour("top", {-50.0, -50.0, h}, {50.0, 50.0, h});
    EXPECT_GT(zenith.z, zenith.x + 0.15);
    const Vec3 nadir = mean_colour("bottom", {-50.0, 50.0, -h}, {50.0, -50.0, -h});
    EXPECT_GT(nadir.y, nadir.z);
    EXPECT_GT(nadir.y, nadir.x);
}

// Where faces meet their images agree: no face is mirrored or turned.
TEST(ModelgenSkyBox, FacesMeetWithoutSeams)
{
    ASSERT_NE(sky(), nullptr);
    const double h = 60.0;
    const struct {
        const char* a;
        const char* b;
        Vec3 point;
    } edges[] = {
        {"walls", "top", {h, 20.0, h}},     {"walls", "top", {-30.0, h, h}},
        {"walls", "top", {-h, -40.0, h}},   {"walls", "top", {10.0, -h, h}},
        {"walls", "bottom", {h, -25.0, -h}}, {"walls", "bottom", {35.0, h, -h}},
        {"walls", "bottom", {-h, 15.0, -h}}, {"walls", "bottom", {-45.0, -h, -h}},
    };
    for (const auto& edge : edges) {
        const Vec3 a = colour_at(edge.a, edge.point);
        const Vec3 b = colour_at(edge.b, edge.point);
        ASSERT_GE(a.x, 0.0);
        ASSERT_GE(b.x, 0.0);
        EXPECT_LT(modelgen::length(a - b), 0.08)
            << edge.a << "/" << edge.b << " at " << edge.point.x << "," << edge.point.y << "," << edge.point.z;
    }
}
