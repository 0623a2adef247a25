#pragma once

#include "scene/scene.h"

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
