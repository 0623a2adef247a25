#include <gtest/gtest.h>

#include <cmath>

#include "replay/headless_replay.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "tools/play/free_camera.h"

namespace {

// Whether a world point lands inside the window through the scene's camera.
bool insideWindow(const Scene& scene, Vector3 point)
{
    const Matrix4 m = multiply(scene.cameraProjection, scene.cameraView);
    const float x = m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12];
    const float y = m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13];
    const float w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    return w > 0 && std::abs(x) < w && std::abs(y) < w;
}

}  // namespace

// However far the mouse drags or the wheel turns, the four corners of the
// board stay in the picture of the player's window and of a wide one.
TEST(FreeCamera, EveryPositionWithinTheLimitsShowsTheWholeBoard)
{
    HeadlessReplay replay(std::string(""));
    Scene& scene = replay.scene;
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{1000, 1000}})
        for (float yaw = 0; yaw < 360; yaw += 15)
            for (float pitch : {FREE_MIN_PITCH, 30.0f, 60.0f, FREE_MAX_PITCH})
                for (float distance : {FREE_MIN_DISTANCE, FREE_MAX_DISTANCE}) {
                    scene.windowWidth = width;
                    scene.windowHeight = height;
                    const ViewMatrices matrices = freeCameraMatrices({yaw, pitch, distance}, windowAspect(scene));
                    scene.cameraProjection = matrices.projection;
                    scene.cameraView = matrices.view;
                    for (float x : {-9.9f, 9.9f})
                        for (float z : {-9.9f, 9.9f})
                            EXPECT_TRUE(insideWindow(scene, {x, 0, z}))
                                << width << "x" << height << " yaw " << yaw << " pitch " << pitch << " distance "
                                << distance << " corner " << x << "," << z;
                }
}

TEST(FreeCamera, DragAndWheelStopAtTheLimits)
{
    FreeCamera camera;
    dragFreeCamera(camera, 100, 0);
    EXPECT_FLOAT_EQ(camera.yaw, 40);
    EXPECT_FLOAT_EQ(camera.pitch, 30);
    dragFreeCamera(camera, 0, 10000);
    EXPECT_EQ(camera.pitch, FREE_MAX_PITCH);
    dragFreeCamera(camera, 0, -10000);
    EXPECT_EQ(camera.pitch, FREE_MIN_PITCH);
    zoomFreeCamera(camera, 100);
    EXPECT_EQ(camera.distance, FREE_MIN_DISTANCE);
    zoomFreeCamera(camera, -100);
    EXPECT_EQ(camera.distance, FREE_MAX_DISTANCE);
    zoomFreeCamera(camera, 1);
    EXPECT_LT(camera.distance, FREE_MAX_DISTANCE);
}

// The free camera takes over where the orbit stands (stepping back to see the
// whole board when the orbit is nearer), and draws the view the orbit drew.
TEST(FreeCamera, StartsWhereTheOrbitStands)
{
    HeadlessReplay replay(std::string(""));
    Scene& scene = replay.scene;
    scene.windowWidth = 1024;
    scene.windowHeight = 768;
    scene.camera->yaw = 400;
    EXPECT_EQ(freeCameraFrom(*scene.camera).distance, FREE_MIN_DISTANCE) << "the viewer's orbit is nearer";
    scene.camera->distance = 45;
    updateCameraMatrices(scene);
    const Matrix4 orbitView = scene.cameraView;
    const FreeCamera camera = freeCameraFrom(*scene.camera);
    EXPECT_FLOAT_EQ(camera.yaw, 40);
    EXPECT_FLOAT_EQ(camera.pitch, 30);
    scene.cameraView = freeCameraMatrices(camera, windowAspect(scene)).view;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(scene.cameraView[i], orbitView[i], 1e-4f) << i;
    EXPECT_EQ(scene.camera->yaw, 400) << "the orbit itself is left as it was";
}
