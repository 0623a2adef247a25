#pragma once

#include "scene/scene.h"

// The light's fixed place in world space.
inline constexpr Vector3 lightPosition = {-25.0f, 20.0f, -15.0f};

// Plain-float builders of the matrices GL's own calls would put on its stack
// (gluPerspective, glTranslatef, glRotatef, gluLookAt), column-major.
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
Matrix4 perspective(double fovyDegrees, double aspect, double zNear, double zFar);
Matrix4 translation(float x, float y, float z);
Matrix4 rotation(float angleDegrees, float x, float y, float z);
Matrix4 lookAt(Vector3 eye, Vector3 centre, Vector3 up);
Vector3 transformPoint(const Matrix4& m, Vector3 p);

// Inverse of a matrix made only of a rotation and a translation.
Matrix4 rigidInverse(const Matrix4& m);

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
