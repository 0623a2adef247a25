/*
 * Chooses and frames the player's camera. nextCamera and flippedCamera move between the four
 * cameras, and cameraName and playerCameraNamed map them to and from their command-line names.
 * applyPlayerCamera builds the chosen camera's matrices for the view's aspect and narrows the
 * projection with leftPartProjection, so the board fills only the window's left part; it then
 * writes both matrices into the scene.
 */
#include "tools/play/camera_choice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/camera_view.h"
#include "scene/camera_matrices.h"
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
    // Free is last in the cycle, so it falls through to the orbit, as does any value outside the
    // four.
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
    // Free takes this path as well as Orbit: at a yaw of 90 the sine is 1, the camera is nearer
    // White, and Black's side is chosen; at 270 White's side is chosen.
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

Matrix4 leftPartProjection(const Matrix4& projection, int viewWidth, int windowWidth)
{
    if (windowWidth <= 0 || viewWidth >= windowWidth)
        return projection;
    // x' = a x + b w in clip space maps [-1, 1] onto the part's edges.
    const float a = static_cast<float>(viewWidth) / static_cast<float>(windowWidth);
    const float b = a - 1;
    Matrix4 moved = projection;
    // Element column*4 is the x row and column*4 + 3 the w row of each column. Example: a
    // viewWidth of 600 out of 800 gives a = 0.75 and b = -0.25, so clip x of 1 maps to 0.5, the
    // NDC of pixel 600, and -1 stays -1.
    for (int column = 0; column < 4; ++column)
        moved[column * 4] = a * projection[column * 4] + b * projection[column * 4 + 3];
    return moved;
}

void applyPlayerCamera(Scene& scene, PlayerCamera camera, const FreeCamera& free, float orbitYaw, float tiltDegrees,
                       int viewWidth)
{
    // The max(1, ...) keeps clamp's upper bound at least its lower one when the window has no
    // width; the aspect uses the part's width, so the board is not stretched.
    const int width = std::clamp(viewWidth, 1, std::max(1, scene.windowWidth));
    const double aspect = scene.windowHeight > 0 ? static_cast<double>(width) / scene.windowHeight : 1.0;
    ViewMatrices matrices;
    switch (camera) {
    case PlayerCamera::Orbit: {
        // A copy of the scene's orbit with the player's yaw, so the replay's own camera is left as
        // it was.
        OrbitCamera orbit = *scene.camera;
        orbit.yaw = orbitYaw;
        matrices = orbitMatrices(orbit, aspect);
        break;
    }
    case PlayerCamera::WhiteSide:
    case PlayerCamera::BlackSide:
        matrices = *fixedViewMatrices(camera == PlayerCamera::WhiteSide ? CameraView::WhiteSide : CameraView::BlackSide,
                                      aspect, tiltDegrees);
        break;
    case PlayerCamera::Free:
        matrices = freeCameraMatrices(free, aspect);
        break;
    }
    scene.cameraProjection = leftPartProjection(matrices.projection, width, scene.windowWidth);
    scene.cameraView = matrices.view;
}

std::optional<PlayerCamera> playerCameraNamed(std::string_view name)
{
    for (const PlayerCamera camera :
         {PlayerCamera::Orbit, PlayerCamera::WhiteSide, PlayerCamera::BlackSide, PlayerCamera::Free})
        if (cameraName(camera) == name)
            return camera;
    return std::nullopt;
}
