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
};

std::vector<LatheColumn> even_columns(int segments);

// Smooth bands between creases share a smoothing group; texture u runs
// 0..1..0 around so no seam needs split points, v follows the profile length.
void add_lathe(Mesh& mesh, const Profile& profile, const std::vector<LatheColumn>& columns);

}  // namespace modelgen
