// Small vector records for building geometry in double precision.
#pragma once

#include <cmath>

namespace modelgen {

// Stored as double and used for texture coordinates; Vec3 carries points, directions and RGB
// colours.
struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Component-wise arithmetic on copies of the operands; scaling works with the scalar on either
// side.
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }

inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 cross(Vec3 a, Vec3 b)
{
    // Right-handed: (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }

inline Vec3 normalize(Vec3 a)
{
    const double len = length(a);
    // A zero-length vector comes back as the zero vector rather than being divided by zero.
    return len > 0.0 ? a * (1.0 / len) : Vec3{};
}

// A t of 0 gives a and 1 gives b; values outside 0..1 extrapolate along the line.
inline Vec3 lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

constexpr double pi = 3.14159265358979323846;

}  // namespace modelgen
