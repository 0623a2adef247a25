#include "scene/camera_matrices.h"

#include "scene/matrices.h"

double windowAspect(const Scene& scene)
{
    const bool sized = scene.windowWidth > 0 && scene.windowHeight > 0;
    return sized ? static_cast<double>(scene.windowWidth) / scene.windowHeight : 1.0;
}

Matrix4 lensProjection(double aspect, double zNear)
{
    return perspective(LENS_FIELD_OF_VIEW, aspect, zNear, LENS_FAR);
}

namespace {

// Geometry seen at a side edge of the frame survives near-plane clipping only
// when it lies further from the eye than the near plane's half-width, near x
// aspect x tan(22.5 degrees). Up to this width-to-height ratio that is at
// most 26.5 units, nearer than the sky box's walls ever come (38 units);
// wider frames would lose the walls at their sides, and more of them the
// wider they get, so there the near plane moves in to keep that width.
constexpr double WIDEST_ASPECT_AT_NEAR_1 = 64;

}  // namespace

ViewMatrices orbitMatrices(const OrbitCamera& camera, double aspect)
{
    const double zNear = aspect > WIDEST_ASPECT_AT_NEAR_1 ? WIDEST_ASPECT_AT_NEAR_1 / aspect : LENS_NEAR;
    return {lensProjection(aspect, zNear),
            multiply(multiply(translation(0, 0, -camera.distance), rotation(camera.pitch, 1, 0, 0)),
                     rotation(camera.yaw, 0, 1, 0))};
}

void updateCameraMatrices(Scene& scene)
{
    const ViewMatrices matrices = orbitMatrices(*scene.camera, windowAspect(scene));
    scene.cameraProjection = matrices.projection;
    scene.cameraView = matrices.view;
}

void computeLightMatrices(Scene& scene)
{
    scene.lightProjection = perspective(45, 1, 20, 50);
    scene.lightView = lookAt(lightPosition, {0, 0, 0}, {0, 1, 0});
}
