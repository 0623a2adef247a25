/*
 * Appends points to a lathe profile: straight steps, circular arcs and quadratic curves, each
 * continuing from the profile's current last point.
 */
#include "tools/modelgen/profile.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

void line_to(Profile& profile, double r, double z, bool crease)
{
    profile.push_back({r, z, crease});
}

void arc(Profile& profile, double cr, double cz, double radius, double from_deg, double to_deg,
         int steps)
{
    for (int i = 0; i <= steps; ++i) {
        const double a = (from_deg + (to_deg - from_deg) * i / steps) * pi / 180.0;
        // Radii are clamped at the axis, and tiny ones snap to exactly 0 when pushed, so arcs that
        // end on the axis meet it exactly.
        const double r = std::max(0.0, cr + radius * std::cos(a));
        const double z = cz + radius * std::sin(a);
        // A first point that repeats the profile's end is dropped, so no zero-length segment
        // appears.
        if (i == 0 && !profile.empty() && std::abs(profile.back().r - r) < 1e-9 &&
            std::abs(profile.back().z - z) < 1e-9)
            continue;
        profile.push_back({std::abs(r) < 1e-9 ? 0.0 : r, z, false});
    }
}

void curve_to(Profile& profile, double cr, double cz, double r, double z, int steps)
{
    // The profile must not be empty; the start is not pushed again, so steps points are added and
    // the last is exactly (r, z).
    const ProfilePoint start = profile.back();
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double s = 1.0 - t;
        profile.push_back({s * s * start.r + 2.0 * s * t * cr + t * t * r,
                           s * s * start.z + 2.0 * s * t * cz + t * t * z, false});
    }
}

void crease(Profile& profile)
{
    profile.back().crease = true;
}

}  // namespace modelgen
