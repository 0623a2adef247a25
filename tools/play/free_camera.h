#pragma once

#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "scene/scene.h"

// The camera a player moves with the mouse: the orbit's stand-point (a yaw
// about the board's centre, a pitch above it, a distance), held still and
// kept within limits that keep the whole board in view.
struct FreeCamera {
    float yaw = 0;
    float pitch = 30;
    float distance = 38;
};

inline constexpr float FREE_MIN_PITCH = 10;
inline constexpr float FREE_MAX_PITCH = 85;
inline constexpr float FREE_MIN_DISTANCE = 38;
inline constexpr float FREE_MAX_DISTANCE = 60;

// The free camera where the orbiting one stands now, so switching to it
// does not jump.
FreeCamera freeCameraFrom(const OrbitCamera& orbit);

// A drag of the left button by (dx, dy) pixels turns it about the board and
// raises or lowers it.
void dragFreeCamera(FreeCamera& camera, int dx, int dy);

// Wheel steps: positive comes nearer.
void zoomFreeCamera(FreeCamera& camera, int steps);

// The camera matrices from this stand-point, with the orbit's lens, for a
// view of the given width/height ratio.
ViewMatrices freeCameraMatrices(const FreeCamera& camera, double aspect);
