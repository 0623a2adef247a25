#pragma once

#include "scene/scene.h"

// The light's fixed place in world space.
inline constexpr Vector3 lightPosition = {-25.0f, 20.0f, -15.0f};

// The lens of every camera the viewer and the tools show, so a change of
// camera changes only the stand-point: 45 degrees from the frame's bottom
// to its top, seeing from 1 to 150 units.
inline constexpr double LENS_FIELD_OF_VIEW = 45;
inline constexpr double LENS_NEAR = 1;
inline constexpr double LENS_FAR = 150;

// The window's width over its height. A minimised window can report a side
// of 0; a square aspect keeps the projection finite until the window has a
// shape again.
double windowAspect(const Scene& scene);

// The lens's projection for a frame of the given aspect, its near plane at
// zNear.
Matrix4 lensProjection(double aspect, double zNear = LENS_NEAR);

struct ViewMatrices {
    Matrix4 projection;
    Matrix4 view;
};

// The orbit's matrices: the lens, and the eye turned about the board's
// centre by the camera's yaw and pitch at its distance.
ViewMatrices orbitMatrices(const OrbitCamera& camera, double aspect);

// The scene's camera matrices from its orbiting camera and window shape.
void updateCameraMatrices(Scene& scene);
void computeLightMatrices(Scene& scene);
