/*
 * Keeps the mouse-driven camera's stand-point within its limits and turns it into matrices through
 * the orbit camera's own code.
 */
#include "tools/play/free_camera.h"

#include <algorithm>
#include <cmath>

#include "scene/camera_matrices.h"
#include "scene/matrices.h"

namespace {

constexpr float DEGREES_PER_PIXEL = 0.4f;
constexpr float ZOOM_PER_STEP = 0.9f;

}  // namespace

FreeCamera freeCameraFrom(const OrbitCamera& orbit)
{
    return {std::fmod(orbit.yaw, 360.0f), std::clamp(orbit.pitch, FREE_MIN_PITCH, FREE_MAX_PITCH),
            std::clamp(orbit.distance, FREE_MIN_DISTANCE, FREE_MAX_DISTANCE)};
}

void dragFreeCamera(FreeCamera& camera, int dx, int dy)
{
    // fmod keeps the sign, so the yaw stays within (-360, 360) and a leftward drag can make it
    // negative.
    camera.yaw = std::fmod(camera.yaw + static_cast<float>(dx) * DEGREES_PER_PIXEL, 360.0f);
    camera.pitch = std::clamp(camera.pitch + static_cast<float>(dy) * DEGREES_PER_PIXEL, FREE_MIN_PITCH,
                              FREE_MAX_PITCH);
}

void zoomFreeCamera(FreeCamera& camera, int steps)
{
    // Each step scales the distance by 0.9: two steps from 50 give 40.5, while three steps from 40
    // would reach 29.16 and are clamped to 38.
    camera.distance = std::clamp(camera.distance * std::pow(ZOOM_PER_STEP, static_cast<float>(steps)),
                                 FREE_MIN_DISTANCE, FREE_MAX_DISTANCE);
}

ViewMatrices freeCameraMatrices(const FreeCamera& camera, double aspect)
{
    // The orbit's own matrices, computed for this stand-point.
    return orbitMatrices({camera.yaw, camera.pitch, 0, camera.distance}, aspect);
}
