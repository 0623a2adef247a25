#include "tools/modelgen/foot.h"

#include <cmath>

namespace modelgen {

void add_foot(Profile& profile, double radius)
{
    const double r = radius;
    line_to(profile, 0.0, 0.0);
    line_to(profile, r, 0.0);
    // The rounded edge rises straight from the bottom rim: a separate upright
    // step under it would be a band only a few pixels tall on screen.
    for (const double deg : {45.0, 90.0}) {
        const double a = deg * pi / 180.0;
        line_to(profile, 0.87 * r + 0.13 * r * std::cos(a), 0.20 * r * std::sin(a), false);
    }
    curve_to(profile, 0.70 * r, 0.20 * r, 0.70 * r, 0.32 * r, 2);
    crease(profile);
}

void add_bead(Profile& profile, double bead_radius, int steps)
{
    const ProfilePoint start = profile.back();
    arc(profile, start.r, start.z + bead_radius, bead_radius, -90.0, 90.0, steps);
    crease(profile);
}

}  // namespace modelgen
