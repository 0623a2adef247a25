/*
 * Builds, in plain floats and column-major order, the matrices that GL's fixed-function calls
 * would produce, so camera, light and placement matrices can be computed without a GL context and
 * compared with GL's own. multiply composes them, and perspective, translation and rotation each
 * build one transform. lookAt makes an orthonormal camera basis and composes it with a
 * translation. transformPoint applies a matrix with a perspective divide, and rigidInverse undoes
 * a rotation followed by a translation.
 */
#include "scene/matrices.h"

#include <cmath>
#include <numbers>

Matrix4 multiply(const Matrix4& a, const Matrix4& b)
{
    // Element (row, column) sits at column * 4 + row, so r is a times b; applied to a column
    // vector, b acts first and a second.
    Matrix4 r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            r[column * 4 + row] = sum;
        }
    return r;
}

Matrix4 perspective(double fovyDegrees, double aspect, double zNear, double zFar)
{
    // Double precision like GLU, rounded to float as GL stores it.
    const double radians = fovyDegrees / 2 * std::numbers::pi / 180;
    const double deltaZ = zFar - zNear;
    // For a 45 degree field the half-angle is 22.5 degrees and the cotangent about 2.414, so for a
    // 1280/720 window m[0] is about 2.414 / 1.778 = 1.358.
    const double cotangent = std::cos(radians) / std::sin(radians);
    Matrix4 m{};
    m[0] = static_cast<float>(cotangent / aspect);
    m[5] = static_cast<float>(cotangent);
    m[10] = static_cast<float>(-(zFar + zNear) / deltaZ);
    // Copies -z into w, which gives the later divide by depth.
    m[11] = -1;
    m[14] = static_cast<float>(-2 * zNear * zFar / deltaZ);
    return m;
}

Matrix4 translation(float x, float y, float z)
{
    Matrix4 m = IDENTITY_MATRIX;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix4 rotation(float angleDegrees, float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero-length axis has no direction, so no rotation is applied instead of dividing by zero.
    if (length == 0)
        return IDENTITY_MATRIX;
    x /= length;
    y /= length;
    z /= length;
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float t = 1 - c;
    // Axis-angle rotation for a unit axis, written column by column; for 90 degrees about x (c =
    // 0, s = 1) column 1 is (0, 0, 1), so y is carried to z.
    return {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
            t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
            t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
            0,                 0,                 0,                 1};
}

static Vector3 cross(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

static Vector3 normalised(Vector3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged, so eye equal to centre, or forward parallel to up, gives
    // a zero basis rather than NaNs.
    if (length == 0)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

Matrix4 lookAt(Vector3 eye, Vector3 centre, Vector3 up)
{
    const Vector3 forward = normalised({centre.x - eye.x, centre.y - eye.y, centre.z - eye.z});
    const Vector3 side = normalised(cross(forward, up));
    // Recomputed from side and forward so the three axes stay perpendicular even when the given up
    // is not.
    const Vector3 trueUp = cross(side, forward);
    // Written column by column, so the matrix's rows are side, trueUp and -forward: the camera
    // looks down its own -z.
    const Matrix4 basis = {side.x, trueUp.x, -forward.x, 0,
                           side.y, trueUp.y, -forward.y, 0,
                           side.z, trueUp.z, -forward.z, 0,
                           0,      0,        0,          1};
    // The eye is moved to the origin first, then the basis turns the world into camera axes.
    return multiply(basis, translation(-eye.x, -eye.y, -eye.z));
}

Vector3 transformPoint(const Matrix4& m, Vector3 p)
{
    // For an affine matrix w is 1; after a perspective matrix it is -z in camera space.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return {(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w,
            (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w,
            (m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]) / w};
}

Matrix4 rigidInverse(const Matrix4& m)
{
    // Transposes the 3x3 part and sets the translation to minus the transposed rotation times the
    // old translation; this holds only when the 3x3 part is a pure rotation with no scale.
    return {m[0], m[4], m[8], 0,
            m[1], m[5], m[9], 0,
            m[2], m[6], m[10], 0,
            -(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]),
            -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
            -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]),
            1};
}
