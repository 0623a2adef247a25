#include "scene/camera_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "scene/board_geometry.h"
#include "scene/camera_matrices.h"

namespace {

// Points kept inside this part of the screen, so nothing touches its edge.
constexpr float FRAME_FILL = 0.94f;
// The board's wooden rim and the tallest piece on the far rank: all of it
// stays in the picture.
constexpr float RIM = static_cast<float>(RIM_HALF);
constexpr float FIELD = static_cast<float>(FIELD_HALF);
constexpr float TALLEST = static_cast<float>(TALLEST_PIECE);
// Stays well inside the sky box, whose walls are 60 units out.
constexpr float MAX_DISTANCE = 50;

// Direction from the board's centre to the eye; +1 stands behind rank 8.
Vector3 eyeDirection(float side, float tiltDegrees)
{
    const float radians = tiltDegrees * std::numbers::pi_v<float> / 180;
    return {side * std::cos(radians), std::sin(radians), 0};
}

ViewMatrices matricesAt(float side, float tilt, float distance, double aspect)
{
    const Vector3 direction = eyeDirection(side, tilt);
    const Vector3 eye = {direction.x * distance, direction.y * distance, direction.z * distance};
    return {lensProjection(aspect), lookAt(eye, {0, 0, 0}, {0, 1, 0})};
}

bool framesEverything(const ViewMatrices& m, float side)
{
    const Matrix4 toScreen = multiply(m.projection, m.view);
    const float farX = side * -FIELD;  // the far rank, seen over the board
    const std::array<Vector3, 6> points = {{{-RIM, 0, -RIM},
                                            {-RIM, 0, RIM},
                                            {RIM, 0, -RIM},
                                            {RIM, 0, RIM},
                                            {farX, TALLEST, -FIELD},
                                            {farX, TALLEST, FIELD}}};
    return std::all_of(points.begin(), points.end(), [&](Vector3 p) {
        const bool inFront = transformPoint(m.view, p).z < -LENS_NEAR;
        const Vector3 ndc = transformPoint(toScreen, p);
        return inFront && std::abs(ndc.x) <= FRAME_FILL && std::abs(ndc.y) <= FRAME_FILL;
    });
}

// The nearest stand-point that still frames everything: the board as large
// as the window's shape allows.
float searchFramingDistance(float side, float tilt, double aspect)
{
    float near = RIM;
    float far = MAX_DISTANCE;
    for (int step = 0; step < 40; ++step) {
        const float middle = (near + far) / 2;
        (framesEverything(matricesAt(side, tilt, middle, aspect), side) ? far : near) = middle;
    }
    return far;
}

// The search takes forty trial projections, and its answer changes only with
// the window's shape and the tilt, so each side keeps its last one.
float framingDistance(float side, float tilt, double aspect)
{
    struct Found {
        double aspect = 0;
        float tilt = 0;
        float distance = 0;
    };
    thread_local std::array<std::optional<Found>, 2> found;
    std::optional<Found>& last = found[side > 0 ? 1 : 0];
    if (!last || last->aspect != aspect || last->tilt != tilt)
        last = Found{aspect, tilt, searchFramingDistance(side, tilt, aspect)};
    return last->distance;
}

}  // namespace

std::optional<CameraView> cameraViewNamed(std::string_view name)
{
    if (name == "orbit")
        return CameraView::Orbit;
    if (name == "white")
        return CameraView::WhiteSide;
    if (name == "black")
        return CameraView::BlackSide;
    return std::nullopt;
}

std::optional<ViewMatrices> fixedViewMatrices(CameraView view, double aspect, float tiltDegrees)
{
    if (view == CameraView::Orbit)
        return std::nullopt;
    // Rank 1 lies at negative x: White's side.
    const float side = view == CameraView::WhiteSide ? -1.0f : 1.0f;
    const float tilt = std::clamp(tiltDegrees, MIN_TILT_DEGREES, MAX_TILT_DEGREES);
    return matricesAt(side, tilt, framingDistance(side, tilt, aspect), aspect);
}

void applyCameraView(Scene& scene, CameraView view, float tiltDegrees)
{
    if (const auto matrices = fixedViewMatrices(view, windowAspect(scene), tiltDegrees)) {
        scene.cameraProjection = matrices->projection;
        scene.cameraView = matrices->view;
    }
}
