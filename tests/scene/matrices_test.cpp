/*
 * Tests the matrix helpers behind the renderer: the orbit camera's view and projection from
 * updateCameraMatrices, the light's view and projection, and rigidInverse. sceneWithCamera puts a
 * camera and window size on a fresh Scene and computes its matrices, and eyeOf recovers the eye's
 * world position from the view matrix. The cases check where the eye sits as yaw changes, that the
 * projection follows the window's shape, stays finite when a side is zero, keeps the near plane at
 * 1 for ordinary shapes and still reaches the sky box in very wide frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "scene/camera_matrices.h"
#include "scene/matrices.h"

namespace {

Scene sceneWithCamera(OrbitCamera& camera, int width, int height)
{
    Scene scene;
    scene.camera = &camera;
    scene.windowWidth = width;
    scene.windowHeight = height;
    updateCameraMatrices(scene);
    return scene;
}

Vector3 eyeOf(const Scene& scene)
{
    // The view matrix maps world to eye space, so its inverse maps eye to world, and that
    // inverse's translation, elements 12 to 14, is the eye's position.
    const Matrix4 inverse = rigidInverse(scene.cameraView);
    return {inverse[12], inverse[13], inverse[14]};
}

}  // namespace

TEST(CameraMatrices, EyeCirclesTheBoardAsYawGrows)
{
    struct Case {
        float yaw;
        Vector3 eye;
    };
    // With pitch 30 and distance 25 the eye sits 25·sin 30 = 12.5 up and 25·cos 30 ≈ 21.6506 out,
    // moving from +z toward -x as yaw reaches 90.
    const Case cases[] = {
        {0, {0, 12.5f, 21.6506f}},
        {90, {-21.6506f, 12.5f, 0}},
        {180, {0, 12.5f, -21.6506f}},
        {270, {21.6506f, 12.5f, 0}},
    };
    for (const Case& c : cases) {
        OrbitCamera camera{c.yaw, 30, 10, 25};
        const Vector3 eye = eyeOf(sceneWithCamera(camera, 1024, 768));
        EXPECT_NEAR(eye.x, c.eye.x, 1e-3f) << "yaw " << c.yaw;
        EXPECT_NEAR(eye.y, c.eye.y, 1e-3f) << "yaw " << c.yaw;
        EXPECT_NEAR(eye.z, c.eye.z, 1e-3f) << "yaw " << c.yaw;
    }
}

TEST(CameraMatrices, ProjectionFollowsTheWindowShape)
{
    OrbitCamera camera;
    const Scene wide = sceneWithCamera(camera, 800, 400);
    // An 800 by 400 window has aspect 2, so the x scale is half the y scale.
    EXPECT_NEAR(wide.cameraProjection[0], wide.cameraProjection[5] / 2, 1e-6f);
    EXPECT_NEAR(wide.cameraProjection[5], 2.4142135f, 1e-6f);  // cot(22.5 degrees)
    // Element 11 at -1 and element 15 at 0 make clip w equal the negated eye depth, as a
    // perspective projection needs.
    EXPECT_EQ(wide.cameraProjection[11], -1.0f);
    EXPECT_EQ(wide.cameraProjection[15], 0.0f);
}

TEST(CameraMatrices, AWindowWithASideOfZeroKeepsAFiniteProjection)
{
    OrbitCamera camera;
    // A zero side makes width/height infinite or not a number; the test expects neither to reach
    // the matrix.
    for (auto [width, height] : {std::pair{1024, 0}, {0, 768}, {0, 0}}) {
        const Scene scene = sceneWithCamera(camera, width, height);
        for (float value : scene.cameraProjection)
            EXPECT_TRUE(std::isfinite(value)) << width << " x " << height;
    }
}

TEST(CameraMatrices, UsualWindowShapesKeepTheNearPlaneAtOne)
{
    OrbitCamera camera;
    for (auto [width, height] : {std::pair{1024, 768}, {800, 400}, {1280, 20}, {4096, 64}, {16, 8192}}) {
        const Scene scene = sceneWithCamera(camera, width, height);
        // Exact equality with perspective(45, aspect, 1, 150) means these shapes leave the near
        // and far planes unchanged.
        EXPECT_EQ(scene.cameraProjection, perspective(45, static_cast<double>(width) / height, 1, 150))
            << width << " x " << height;
    }
}

TEST(CameraMatrices, AVeryWideFrameStillShowsTheSkyAtItsSides)
{
    // Where the sky box's walls come nearest the eye, 38 units away, seen
    // along a ray through the middle row at 99 % of the way to a side edge.
    OrbitCamera camera;
    const double tanHalfFov = std::tan(22.5 * std::numbers::pi / 180);
    for (auto [width, height] : {std::pair{1024, 768}, {4096, 64}, {4096, 16}, {8192, 16}, {8192, 1}}) {
        const Scene scene = sceneWithCamera(camera, width, height);
        // Sideways slope at 99 % of the half-width, e.g. 1024/768 gives 0.99 · 0.4142 · 1.333 ≈
        // 0.547.
        const double sideways = 0.99 * tanHalfFov * width / height;
        const double length = std::sqrt(sideways * sideways + 1);
        const float x = static_cast<float>(38 * sideways / length);
        const float z = static_cast<float>(-38 / length);
        const Matrix4& p = scene.cameraProjection;
        // Only the x and z terms appear because the point has y 0 and w 1; the checks below are
        // the clip-space tests for lying inside the frustum.
        const float clipX = p[0] * x + p[8] * z;
        const float clipZ = p[2] * x + p[10] * z + p[14];
        const float clipW = p[3] * x + p[11] * z + p[15];
        EXPECT_GT(clipW, 0) << width << " x " << height;
        EXPECT_LE(std::abs(clipX), clipW) << width << " x " << height;
        EXPECT_GE(clipZ, -clipW) << width << " x " << height << ": clipped by the near plane";
        EXPECT_LE(clipZ, clipW) << width << " x " << height << ": clipped by the far plane";
    }
}

TEST(LightMatrices, LookFromTheLightTowardTheOrigin)
{
    Scene scene;
    computeLightMatrices(scene);
    // Seen from the light, the light's own position is the origin of its eye space.
    const Vector3 light = transformPoint(scene.lightView, lightPosition);
    EXPECT_NEAR(light.x, 0, 1e-4f);
    EXPECT_NEAR(light.y, 0, 1e-4f);
    EXPECT_NEAR(light.z, 0, 1e-4f);
    const Vector3 origin = transformPoint(scene.lightView, {0, 0, 0});
    EXPECT_NEAR(origin.x, 0, 1e-4f);
    EXPECT_NEAR(origin.y, 0, 1e-4f);
    // The origin lies 35.3553 units, 25·√2, straight ahead of the light.
    EXPECT_NEAR(origin.z, -35.3553f, 1e-3f);
    // Near 20 and far 50: the origin projects inside the depth range.
    const Vector3 projected = transformPoint(scene.lightProjection, origin);
    EXPECT_GT(projected.z, -1.0f);
    EXPECT_LT(projected.z, 1.0f);
}

TEST(RigidInverse, UndoesRotationsAndTranslations)
{
    EXPECT_EQ(rigidInverse(IDENTITY_MATRIX), IDENTITY_MATRIX);
    // A pure translation inverts to the opposite translation exactly, which EXPECT_EQ requires.
    EXPECT_EQ(rigidInverse(translation(3, -4, 5)), translation(-3, 4, -5));

    const Matrix4 m = multiply(translation(1, 2, 3), rotation(37, 0.3f, 1, -0.2f));
    // With a rotation mixed in, rounding allows only near equality with the identity.
    const Matrix4 product = multiply(rigidInverse(m), m);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], IDENTITY_MATRIX[i], 1e-5f) << "element " << i;
}
