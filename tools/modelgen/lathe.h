// Surfaces of revolution: a profile swept around the vertical axis.
#pragma once

#include "tools/modelgen/mesh.h"
#include "tools/modelgen/profile.h"

#include <vector>

namespace modelgen {

// One meridian of the sweep. A point's lift is scaled by the column's lift
// weight, which cuts crenels or raises coronet points; two columns at the same
// angle with different weights make a sheer step.
struct LatheColumn {
    double angle = 0.0;  // radians, counter-clockwise seen from above
    double lift_weight = 0.0;

    bool operator==(const LatheColumn&) const = default;
};

using LatheRing = std::vector<LatheColumn>;

LatheRing even_columns(int segments);

// Segments around a ring of this radius so that, seen as near as a piece
// ever comes to the viewer's camera, its outline strays from the true circle
// by no more than the silhouette tolerance. Even, so every ring is centred
// on the axis.
int segments_for_radius(double radius);

// One ring per profile point, each as fine as its own radius needs: a wide
// foot gets many segments, a slim neck few.
std::vector<LatheRing> rings_by_radius(const Profile& profile);

// rings holds one column set per profile point, each starting at angle 0 and
// rising (a last column back at 0 stands for the full turn). Neighbouring
// rings with different sets are stitched by angle, so the surface stays
// closed. Smooth bands between creases share a smoothing group; texture u
// runs 0..1..0 around so no seam needs split points, v follows the profile
// length.
void add_lathe(Mesh& mesh, const Profile& profile, const std::vector<LatheRing>& rings);

}  // namespace modelgen
