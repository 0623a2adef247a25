#include "scene/camera_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "scene/matrices.h"

namespace {

// The same lens as the orbit, so a switch of view changes only the stand-point.
constexpr double FIELD_OF_VIEW = 45;
constexpr double NEAR_PLANE = 1;
constexpr double FAR_PLANE = 150;
constexpr float ELEVATION_DEGREES = 40;
// Points kept inside this part of the screen, so nothing touches its edge.
constexpr float FRAME_FILL = 0.94f;
// The board's wooden rim and the tallest piece (a king, 3.4 units scaled by
// 1.2) on the far rank: all of it stays in the picture.
constexpr float RIM_HALF = 11.2f;
constexpr float FIELD_HALF = 9.9f;
constexpr float TALLEST_PIECE = 4.1f;
// Stays well inside the sky box, whose walls are 60 units out.
constexpr float MAX_DISTANCE = 50;

// Direction from the board's centre to the eye; +1 stands behind rank 8.
Vector3 eyeDirection(float side)
{
    const float radians = ELEVATION_DEGREES * std::numbers::pi_v<float> / 180;
    return {side * std::cos(radians), std::sin(radians), 0};
}

ViewMatrices matricesAt(float side, float distance, double aspect)
{
    const Vector3 direction = eyeDirection(side);
    const Vector3 eye = {direction.x * distance, direction.y * distance, direction.z * distance};
    return {perspective(FIELD_OF_VIEW, aspect, NEAR_PLANE, FAR_PLANE), lookAt(eye, {0, 0, 0}, {0, 1, 0})};
}

bool framesEverything(const ViewMatrices& m, float side)
{
    const Matrix4 toScreen = multiply(m.projection, m.view);
    const float farX = side * -FIELD_HALF;  // the far rank, seen over the board
    const std::array<Vector3, 6> points = {{{-RIM_HALF, 0, -RIM_HALF},
                                            {-RIM_HALF, 0, RIM_HALF},
                                            {RIM_HALF, 0, -RIM_HALF},
                                            {RIM_HALF, 0, RIM_HALF},
                                            {farX, TALLEST_PIECE, -FIELD_HALF},
                                            {farX, TALLEST_PIECE, FIELD_HALF}}};
    return std::all_of(points.begin(), points.end(), [&](Vector3 p) {
        const bool inFront = transformPoint(m.view, p).z < -NEAR_PLANE;
        const Vector3 ndc = transformPoint(toScreen, p);
        return inFront && std::abs(ndc.x) <= FRAME_FILL && std::abs(ndc.y) <= FRAME_FILL;
    });
}

// The nearest stand-point that still frames everything: the board as large
// as the window's shape allows.
float framingDistance(float side, double aspect)
{
    float near = RIM_HALF;
    float far = MAX_DISTANCE;
    for (int step = 0; step < 40; ++step) {
        const float middle = (near + far) / 2;
        (framesEverything(matricesAt(side, middle, aspect), side) ? far : near) = middle;
    }
    return far;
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

std::optional<ViewMatrices> fixedViewMatrices(CameraView view, double aspect)
{
    if (view == CameraView::Orbit || view == CameraView::Free)
        return std::nullopt;
    // Rank 1 lies at negative x: White's side.
    const float side = view == CameraView::WhiteSide ? -1.0f : 1.0f;
    return matricesAt(side, framingDistance(side, aspect), aspect);
}

void applyCameraView(Scene& scene, CameraView view)
{
    const bool sized = scene.windowWidth > 0 && scene.windowHeight > 0;
    const double aspect = sized ? static_cast<double>(scene.windowWidth) / scene.windowHeight : 1.0;
    if (const auto matrices = fixedViewMatrices(view, aspect)) {
        scene.cameraProjection = matrices->projection;
        scene.cameraView = matrices->view;
    }
}
