#include "tools/modelgen/foot.h"

namespace modelgen {

void add_foot(Profile& profile, double radius)
{
    const double r = radius;
    line_to(profile, 0.0, 0.0);
    line_to(profile, r, 0.0);
    line_to(profile, r, 0.07 * r);
    arc(profile, 0.87 * r, 0.07 * r, 0.13 * r, 0.0, 90.0, 3);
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
