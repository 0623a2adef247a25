#include "tools/play/camera_choice.h"

#include <cmath>
#include <numbers>

CameraView nextCamera(CameraView camera)
{
    switch (camera) {
    case CameraView::Orbit:
        return CameraView::WhiteSide;
    case CameraView::WhiteSide:
        return CameraView::BlackSide;
    case CameraView::BlackSide:
        return CameraView::Free;
    case CameraView::Free:
        break;
    }
    return CameraView::Orbit;
}

CameraView flippedCamera(CameraView camera, float orbitYaw)
{
    if (camera == CameraView::WhiteSide)
        return CameraView::BlackSide;
    if (camera == CameraView::BlackSide)
        return CameraView::WhiteSide;
    // The orbit's view turns the world by the yaw about the vertical, so the
    // camera stands at x = -sin(yaw) times its distance; White's rank 1 lies
    // at negative x.
    const bool nearerWhite = std::sin(static_cast<double>(orbitYaw) * std::numbers::pi / 180) > 0;
    return nearerWhite ? CameraView::BlackSide : CameraView::WhiteSide;
}

std::string_view cameraName(CameraView camera)
{
    switch (camera) {
    case CameraView::Orbit:
        return "orbit";
    case CameraView::WhiteSide:
        return "white";
    case CameraView::Free:
        return "free";
    case CameraView::BlackSide:
        break;
    }
    return "black";
}
