#pragma once

#include <string_view>

#include "scene/camera_view.h"

// Orbit, White's side, Black's side, the free camera, and round again.
CameraView nextCamera(CameraView camera);

// The other player's side; from the orbit, the side the orbiting camera
// (at `orbitYaw` degrees) is not nearer to.
CameraView flippedCamera(CameraView camera, float orbitYaw);

// "orbit", "white", "black".
std::string_view cameraName(CameraView camera);
