/*
 * Evaluates curves and keyed values for shaping lofted parts: a Catmull-Rom point, its direction
 * from a small difference, and an eased table lookup.
 */
#include "tools/modelgen/spline.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

Vec3 spline_at(const std::vector<Vec3>& controls, double t)
{
    // Needs at least two controls; with three segments, t = 0.5 gives scaled 1.5, so segment 1 at
    // s = 0.5.
    const int segments = static_cast<int>(controls.size()) - 1;
    const double scaled = std::clamp(t, 0.0, 1.0) * segments;
    // At t = 1, scaled equals segments; holding i at the last segment with s = 1 returns the last
    // control.
    const int i = std::min(static_cast<int>(scaled), segments - 1);
    const double s = scaled - i;
    const auto at = [&](int k) { return controls[static_cast<std::size_t>(std::clamp(k, 0, segments))]; };
    // Ends are mirrored so the curve leaves its first and last controls straight.
    const Vec3 p1 = at(i);
    const Vec3 p2 = at(i + 1);
    const Vec3 p0 = i > 0 ? at(i - 1) : p1 * 2.0 - p2;
    const Vec3 p3 = i + 2 <= segments ? at(i + 2) : p2 * 2.0 - p1;
    const double s2 = s * s;
    const double s3 = s2 * s;
    return 0.5 * ((2.0 * p1) + (p2 - p0) * s + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * s2 +
                  (3.0 * p1 - p0 - 3.0 * p2 + p3) * s3);
}

Vec3 spline_tangent(const std::vector<Vec3>& controls, double t)
{
    const double h = 1e-4;
    const double a = std::clamp(t - h, 0.0, 1.0);
    const double b = std::clamp(t + h, 0.0, 1.0);
    return normalize(spline_at(controls, b) - spline_at(controls, a));
}

double keyed(const std::vector<Vec2>& keys, double t)
{
    if (t <= keys.front().x)
        return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const double s = (t - keys[i - 1].x) / (keys[i].x - keys[i - 1].x);
            // Smoothstep has zero slope at each key, so values ease in and out; s = 0.25 gives
            // 0.15625.
            const double eased = s * s * (3.0 - 2.0 * s);
            return lerp(keys[i - 1].y, keys[i].y, eased);
        }
    }
    return keys.back().y;
}

}  // namespace modelgen
