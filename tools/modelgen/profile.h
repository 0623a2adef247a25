// Half-sections of turned parts: (radius, height) points listed from the
// bottom of the axis, out and up, back to the axis at the top, with the solid
// on the left of the walk.
#pragma once

#include "tools/modelgen/vec.h"

#include <vector>

namespace modelgen {

struct ProfilePoint {
    double r = 0.0;
    double z = 0.0;
    bool crease = false;     // a sharp rim here instead of a smooth turn
    double lift = 0.0;       // height added where a column's lift weight is 1
    bool flat_next = false;  // the band up to the next point is shaded flat
};

using Profile = std::vector<ProfilePoint>;

// Straight segment to (r, z); a crease unless the segment continues a curve.
void line_to(Profile& profile, double r, double z, bool crease = true);

// Circular arc around centre (cr, cz) from angle from_deg to to_deg (degrees,
// 0 = outward, 90 = up), in `steps` pieces. Starts at the arc's first point
// unless the profile already ends there.
void arc(Profile& profile, double cr, double cz, double radius, double from_deg, double to_deg,
         int steps);

// Quadratic curve from the last point through the pull of (cr, cz) to (r, z).
void curve_to(Profile& profile, double cr, double cz, double r, double z, int steps);

// Marks the last point as a crease.
void crease(Profile& profile);

}  // namespace modelgen
