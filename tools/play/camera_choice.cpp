#include "tools/play/camera_choice.h"

#include <cmath>
#include <numbers>

#include "scene/camera_view.h"
#include "scene/matrices.h"

PlayerCamera nextCamera(PlayerCamera camera)
{
    switch (camera) {
    case PlayerCamera::Orbit:
        return PlayerCamera::WhiteSide;
    case PlayerCamera::WhiteSide:
        return PlayerCamera::BlackSide;
    case PlayerCamera::BlackSide:
        return PlayerCamera::Free;
    case PlayerCamera::Free:
        break;
    }
    return PlayerCamera::Orbit;
}

PlayerCamera flippedCamera(PlayerCamera camera, float orbitYaw)
{
    if (camera == PlayerCamera::WhiteSide)
        return PlayerCamera::BlackSide;
    if (camera == PlayerCamera::BlackSide)
        return PlayerCamera::WhiteSide;
    // The orbit's view turns the world by the yaw about the vertical, so the
    // camera stands at x = -sin(yaw) times its distance; White's rank 1 lies
    // at negative x.
    const bool nearerWhite = std::sin(static_cast<double>(orbitYaw) * std::numbers::pi / 180) > 0;
    return nearerWhite ? PlayerCamera::BlackSide : PlayerCamera::WhiteSide;
}

std::string_view cameraName(PlayerCamera camera)
{
    switch (camera) {
    case PlayerCamera::Orbit:
        return "orbit";
    case PlayerCamera::WhiteSide:
        return "white";
    case PlayerCamera::Free:
        return "free";
    case PlayerCamera::BlackSide:
        break;
    }
    return "black";
}

void applyPlayerCamera(Scene& scene, PlayerCamera camera, const FreeCamera& free)
{
    switch (camera) {
    case PlayerCamera::Orbit:
        return updateCameraMatrices(scene);
    case PlayerCamera::WhiteSide:
        return applyCameraView(scene, CameraView::WhiteSide);
    case PlayerCamera::BlackSide:
        return applyCameraView(scene, CameraView::BlackSide);
    case PlayerCamera::Free:
        return applyFreeCamera(scene, free);
    }
}
